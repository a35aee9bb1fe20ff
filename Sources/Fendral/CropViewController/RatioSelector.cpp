/*
 * Lays out one chip per ratio in a scrolling row and keeps their marks in step. A tapped chip
 * calls `choose`, which reports the ratio in the current form and then re-marks the row. `update`
 * swaps the entries in place when the image turns, and `reset` goes back to marking the image's
 * own ratio. Chips are recognised by their landscape name, since the ratio behind a name can
 * change.
 */
#include "Fendral/CropViewController/RatioSelector.h"

#include "Platform/Views/UIScrollView.h"

namespace fendral {

RatioSelector::RatioSelector(RatioType type, double originalRatioH, const std::vector<RatioItemType>& ratios)
    : type_(type), originalRatioH_(originalRatioH) {
    setupViews();
    addRatioItems(ratios);
}

// No chip is added or removed: one whose name is not in the new list keeps its old entry and only
// changes its title's form.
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

// The exact comparison holds because the "Original" entry carries the very number stored in
// `originalRatioH_`, and `update` renews both. For a square image "Square" is marked too, as both
// ratios are 1.
void RatioSelector::reset() {
    for (const auto& chip : chips_)
        chip->setSelected(chip->ratio.ratioH == originalRatioH_);
}

void RatioSelector::setupViews() {
    translatesAutoresizingMaskIntoConstraints = false;
    const auto scrollView = std::make_shared<UIScrollView>();
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->showsVerticalScrollIndicator = false;
    addSubview(scrollView);
    scrollView->pinEdgesToSuperview();

    stackView_->setAlignment(UIStackView::Alignment::center);
    stackView_->setDistribution(UIStackView::Distribution::equalSpacing);
    stackView_->setSpacing(10);
    stackView_->setLayoutMargins({.top = 5, .right = 5});
    scrollView->addSubview(stackView_);
    stackView_->pinEdgesToSuperview();
    // A row that fits then fits with its inset: at rest at its start, its last chip is not cut off.
    const UIEdgeInsets inset{.left = 15, .right = 15};
    // In a view 375 wide the row is at least 345 wide, and the equal spacing spreads a few chips
    // across it.
    stackView_->widthAnchor().constrainGreaterThanOrEqualTo(scrollView->widthAnchor(), -inset.left - inset.right);
    // Equal heights leave nothing to scroll vertically.
    stackView_->heightAnchor().constrainEqualTo(scrollView->heightAnchor());
    scrollView->setContentInset(inset);
}

void RatioSelector::addRatioItems(const std::vector<RatioItemType>& ratios) {
    for (const RatioItemType& item : ratios) {
        const auto chip = std::make_shared<RatioItemView>(type_, item);
        // Asked before the chip is pushed below, so it is true for the first chip only.
        chip->setSelected(chips_.empty());
        chip->didGetRatio = weakly([this](const RatioItemType& tapped) { choose(tapped); });
        stackView_->addArrangedSubview(chip);
        chips_.push_back(chip);
    }
}

// The receiver may call `update` and so replace the chips' entries. Marking by name still finds
// the tapped chip afterwards, and `item` stays valid because the chip passed a copy.
void RatioSelector::choose(const RatioItemType& item) {
    didGetRatio(ratioOf(item, type_));
    for (const auto& chip : chips_)
        chip->setSelected(chip->ratio.nameH == item.nameH);
}

} // namespace fendral
