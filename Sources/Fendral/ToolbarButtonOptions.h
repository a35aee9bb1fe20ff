/*
 * Defines the toolbar's optional buttons as a set of bits, one for each button, with two
 * ready-made combinations.
 */
#pragma once

#include "Fendral/OptionSet.h"

namespace fendral {

/// Which buttons the toolbar has besides cancel and crop: `{ToolbarButtonOptions::reset, ToolbarButtonOptions::ratio}`.
struct ToolbarButtonOptions : OptionSet<ToolbarButtonOptions> {
    using OptionSet::OptionSet;

    // Only declared here, because the struct is still incomplete within its own body and cannot
    // yet have constants of its own type. The definitions follow the struct.
    static const ToolbarButtonOptions counterclockwiseRotate;
    static const ToolbarButtonOptions clockwiseRotate;
    static const ToolbarButtonOptions reset;
    static const ToolbarButtonOptions ratio;
    static const ToolbarButtonOptions alterCropper90Degree;
    static const ToolbarButtonOptions horizontallyFlip;
    static const ToolbarButtonOptions verticallyFlip;
    /// Also switches on the search for a horizon.
    static const ToolbarButtonOptions autoAdjust;
    static const ToolbarButtonOptions standard;
    /// Everything but `autoAdjust`.
    static const ToolbarButtonOptions all;
};

// Each button needs a bit that no other uses, or the set could not tell them apart. `inline` lets
// several source files include these definitions.
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::counterclockwiseRotate(1 << 0);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::clockwiseRotate(1 << 1);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::reset(1 << 2);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::ratio(1 << 3);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::alterCropper90Degree(1 << 4);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::horizontallyFlip(1 << 5);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::verticallyFlip(1 << 6);
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::autoAdjust(1 << 7);
// Combinations must come after the constants they are built from, whose values are needed at
// compile time. This one has bits 0, 2 and 3, which makes 13.
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::standard{counterclockwiseRotate, reset, ratio};
// Bits 0 to 6, or 127. A new button does not join by itself; it has to be listed here.
inline constexpr ToolbarButtonOptions ToolbarButtonOptions::all{standard, clockwiseRotate, alterCropper90Degree,
                                                                horizontallyFlip, verticallyFlip};

} // namespace fendral
