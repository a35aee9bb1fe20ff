/*
 * Shows one ratio as a rounded, tappable chip with a padded title. The constructor sets the title
 * from the entry's name for the given type and then wires up layout, tap and accessibility. A tap
 * changes the chip's own mark and hands a copy of its entry to `didGetRatio`; the owner can then
 * correct the mark through `setSelected`.
 */
#include "Fendral/CropViewController/RatioItemView.h"

#include "Fendral/CropViewController/FixedRatioManager.h"
#include "Platform/Foundation/UIDevice.h"

namespace fendral {

namespace {

class PaddingLabel : public UILabel {
public:
    void drawText(CGContext& context, const CGRect& rect) override { UILabel::drawText(context, rect.insetBy(insets)); }

    // Must use the same insets as `drawText`: a text of 30 by 17 asks for 50 by 25, and drawing
    // takes the padding off again. With padding in one place only, the text would be squeezed or
    // sit without a margin.
    CGSize intrinsicContentSize() const override {
        const CGSize text = UILabel::intrinsicContentSize();
        return {text.width + insets.left + insets.right, text.height + insets.top + insets.bottom};
    }

private:
    static constexpr UIEdgeInsets insets{.top = 4, .left = 10, .bottom = 4, .right = 10};
};

std::shared_ptr<UILabel> makeTitleLabel() {
    const bool isPad = UIDevice::current().userInterfaceIdiom == UIUserInterfaceIdiom::pad;
    auto label = std::make_shared<PaddingLabel>();
    label->setTextAlignment(NSTextAlignment::center);
    label->setFont(UIFont::systemFont(isPad ? 20 : 14, UIFont::Weight::medium));
    label->setTextColor(UIColor::white());
    // The chip is itself the accessibility element and speaks this title, so the label is left out
    // to avoid a second one.
    label->isAccessibilityElement = false;
    return label;
}

} // namespace

RatioItemView::RatioItemView(RatioType type, RatioItemType item)
    : ratio(std::move(item)), titleLabel_(makeTitleLabel()) {
    translatesAutoresizingMaskIntoConstraints = false;
    setType(type);
    setup();
}

void RatioItemView::setup() {
    addSubview(titleLabel_);
    titleLabel_->pinEdgesToSuperview();
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(weakly([this] { tap(); })));
    layer().setCornerRadius(10);
    setClipsToBounds(true);
    isAccessibilityElement = true;
    accessibilityTraits = UIAccessibilityTraits::button;
}

void RatioItemView::setSelected(bool selected) {
    selected_ = selected;
    accessibilityTraits = withTrait(accessibilityTraits, UIAccessibilityTraits::selected, selected);
    animate(0.2, [&] {
        setBackgroundColor(selected ? UIColor::lightGray().withAlphaComponent(0.7) : UIColor::black());
        titleLabel_->setTextColor(selected ? UIColor::white() : UIColor::gray());
    });
}

void RatioItemView::setType(RatioType type) {
    titleLabel_->setText(nameOf(ratio, type));
}

// The mark flips before the report. In a `RatioSelector`, `choose` then sets the marks of all
// chips by name, so a tap on the marked chip leaves it marked.
void RatioItemView::tap() {
    setSelected(!selected_);
    // The receiver may replace the entry.
    didGetRatio(RatioItemType(ratio));
}

} // namespace fendral
