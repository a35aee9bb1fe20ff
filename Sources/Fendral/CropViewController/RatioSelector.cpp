#include "Fendral/CropViewController/RatioSelector.h"

#include "Platform/Views/UIScrollView.h"

namespace fendral {

RatioSelector::RatioSelector(RatioType type, double originalRatioH, const std::vector<RatioItemType>& ratios)
    : type_(type), originalRatioH_(originalRatioH) {
    translatesAutoresizingMaskIntoConstraints = false;
    const auto row = addScrollingRow();
    for (const RatioItemType& item : ratios) {
        const auto chip = std::make_shared<RatioItemView>(type, item);
        chip->setSelected(chips_.empty());
        chip->didGetRatio = weakly([this](const RatioItemType& tapped) { choose(tapped); });
        row->addArrangedSubview(chip);
        chips_.push_back(chip);
    }
}

void RatioSelector::update(const FixedRatioManager& fixedRatioManager) {
    type_ = fixedRatioManager.type;
    originalRatioH_ = fixedRatioManager.originalRatioH;
    const auto& ratios = fixedRatioManager.ratios;
    for (const auto& chip : chips_) {
        // The value of "Original" turns with the image.
        if (const auto item = std::ranges::find(ratios, chip->ratio.nameH, &RatioItemType::nameH); item != ratios.end())
            chip->ratio = *item;
        chip->setType(type_);
    }
}

void RatioSelector::reset() {
    for (const auto& chip : chips_)
        chip->setSelected(chip->ratio.ratioH == originalRatioH_);
}

std::shared_ptr<UIStackView> RatioSelector::addScrollingRow() {
    const auto scrollView = std::make_shared<UIScrollView>();
    addSubview(scrollView);
    scrollView->pinEdgesToSuperview();

    auto row = std::make_shared<UIStackView>();
    row->setAlignment(UIStackView::Alignment::center);
    row->setDistribution(UIStackView::Distribution::equalSpacing);
    row->setSpacing(10);
    // As a content inset, the room at the ends would push the last chip out of a row that fits.
    row->setLayoutMargins({.top = 5, .left = 15, .right = 20});
    scrollView->addSubview(row);
    row->pinEdgesToSuperview();
    row->widthAnchor().constrainGreaterThanOrEqualTo(scrollView->widthAnchor());
    row->heightAnchor().constrainEqualTo(scrollView->heightAnchor());
    return row;
}

void RatioSelector::choose(const RatioItemType& item) {
    didGetRatio(ratioOf(item, type_));
    for (const auto& chip : chips_)
        chip->setSelected(chip->ratio.nameH == item.nameH);
}

} // namespace fendral
