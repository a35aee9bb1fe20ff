#pragma once

#include "Fendral/CropViewController/FixedRatioManager.h"
#include "Fendral/CropViewController/RatioItemView.h"
#include "Platform/Views/UIStackView.h"

namespace fendral {

/// The always-visible list of fixed ratios: a row of chips that scrolls when it is too long. The first starts marked.
class RatioSelector : public UIView {
public:
    RatioSelector(RatioType type, double originalRatioH, const std::vector<RatioItemType>& ratios = {});

    /// Follows a quarter turn of the image. The chips keep their places and their marks.
    void update(const FixedRatioManager& fixedRatioManager);
    /// Marks the chips that have the image's own ratio.
    void reset();

    /// Receives the width-to-height ratio of the tapped chip.
    std::function<void(double)> didGetRatio = [](double) {};

private:
    void setupViews();
    void addRatioItems(const std::vector<RatioItemType>& ratios);
    void choose(const RatioItemType& item);

    RatioType type_;
    double originalRatioH_;
    std::shared_ptr<UIStackView> stackView_ = std::make_shared<UIStackView>();
    std::vector<std::shared_ptr<RatioItemView>> chips_;
};

} // namespace fendral
