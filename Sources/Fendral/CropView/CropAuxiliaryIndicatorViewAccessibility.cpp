/*
 * Gives each crop box handle an invisible element that assistive technologies can find and hold.
 * The elements are made once, during setup, and placed each time the handles are laid out. Label
 * and place are tied together by index alone, so the table and the layout loop must keep the same
 * clockwise order from the top left.
 */
#include "Fendral/CropView/CropAuxiliaryIndicatorView.h"

#include "Fendral/Helpers/LocalizedHelper.h"
#include "Platform/Foundation/UIAccessibility.h"

namespace fendral {
namespace {

// Even places are corners, and each odd place is the side that follows its corner.
constexpr std::array handleLabels{
    "Top left crop handle",     "Top crop handle",    "Top right crop handle",   "Right crop handle",
    "Bottom right crop handle", "Bottom crop handle", "Bottom left crop handle", "Left crop handle",
};

bool ifAccessibilityHelperNeeded() {
    return UIAccessibility::isVoiceOverRunning() || UIAccessibility::isSwitchControlRunning() ||
           UIAccessibility::isSpeakScreenEnabled();
}

std::string localized(const std::string& english) {
    // The English text is part of the key, so rewording a label also changes the key it is looked
    // up by.
    return LocalizedHelper::getString("Fendral." + english, english);
}

} // namespace

void CropAuxiliaryIndicatorView::setupAccessibilityHelperViews() {
    if (!ifAccessibilityHelperNeeded())
        return;

    for (const char* label : handleLabels) {
        const auto helper = std::make_shared<UIView>();
        helper->isAccessibilityElement = true;
        helper->accessibilityLabel = localized(label);
        helper->accessibilityHint = localized("Double tap and hold to adjust crop area");
        addSubview(helper);
        accessibilityHelperViews.push_back(helper);
    }
}

void CropAuxiliaryIndicatorView::layoutAccessibilityHelperViews() {
    // A view made while no assistive technology ran has an empty list, and indexing it below would
    // run past its end.
    if (accessibilityHelperViews.size() != handleLabels.size() || !ifAccessibilityHelperNeeded())
        return;

    const CGFloat unit = cropBoxHotAreaUnit;
    // Each corner element takes half a unit from both ends of a side, and the band fills the rest:
    // a width of 300 with a unit of 60 leaves 240.
    const CGSize betweenCorners = bounds().insetBy(unit / 2, unit / 2).size;
    const auto corners = bounds().corners();

    for (std::size_t index = 0; index < corners.size(); ++index) {
        const CGPoint corner = corners[index];
        // The remainder closes the loop: after corner 3 comes corner 0, which gives the left side.
        const CGPoint nextCorner = corners[(index + 1) % corners.size()];
        // Starting from the top left, the sides after even corners are horizontal and those after
        // odd corners vertical.
        const CGSize band = index % 2 == 0 ? CGSize{betweenCorners.width, unit} : CGSize{unit, betweenCorners.height};
        accessibilityHelperViews[2 * index]->setFrame(CGRect::centeredAt(corner, {unit, unit}));
        accessibilityHelperViews[2 * index + 1]->setFrame(CGRect::centeredAt((corner + nextCorner) * 0.5, band));
    }
}

} // namespace fendral
