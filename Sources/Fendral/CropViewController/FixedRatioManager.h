#pragma once

#include "Fendral/Enum.h"
#include "Fendral/RatioOptions.h"

#include <vector>

namespace fendral {

/// The fixed ratios on offer, without duplicates and in the order in which they are shown.
class FixedRatioManager {
public:
    /// How many entries at the head of the list keep their place when it is sorted.
    static constexpr int fixedRatioNumber = 2;

    FixedRatioManager(RatioType type, double originalRatioH, RatioOptions ratioOptions = RatioOptions::all,
                      const std::vector<RatioItemType>& customRatios = {});

    /// The image's own ratio, in both forms. None when that is not above 0.
    std::optional<RatioItemType> getOriginalRatioItem() const;

    std::vector<RatioItemType> ratios;
    RatioType type;
    /// The image's width over its height.
    double originalRatioH;

private:
    void appendToTail(const std::optional<RatioItemType>& item);
    void addExtraDefaultRatios();
    bool contains(const RatioItemType& item) const;
    void sort(bool isByHorizontal);
};

/// The name and the width-to-height ratio of an entry in its landscape or its portrait form.
inline const std::string& nameOf(const RatioItemType& item, RatioType type) {
    return type == RatioType::horizontal ? item.nameH : item.nameV;
}
inline double ratioOf(const RatioItemType& item, RatioType type) {
    return type == RatioType::horizontal ? item.ratioH : item.ratioV;
}

} // namespace fendral
