#pragma once

#include "Fendral/OptionSet.h"

namespace fendral {

/// Which groups of ratios the user is offered: `{RatioOptions::original, RatioOptions::square}`.
struct RatioOptions : OptionSet<RatioOptions> {
    using OptionSet::OptionSet;

    /// The image's own ratio.
    static const RatioOptions original;
    static const RatioOptions square;
    /// 3:2, 5:3, 4:3, 5:4, 7:5 and 16:9.
    static const RatioOptions extraDefaultRatios;
    /// Those in `Config::customRatios`.
    static const RatioOptions custom;
    static const RatioOptions all;
};

inline constexpr RatioOptions RatioOptions::original(1 << 0);
inline constexpr RatioOptions RatioOptions::square(1 << 1);
inline constexpr RatioOptions RatioOptions::extraDefaultRatios(1 << 2);
inline constexpr RatioOptions RatioOptions::custom(1 << 3);
inline constexpr RatioOptions RatioOptions::all{original, square, extraDefaultRatios, custom};

} // namespace fendral
