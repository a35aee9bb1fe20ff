/*
 * Fills the crop controller's navigation item with close, rotate and done, and passes each tap on
 * to the toolbar's delegate.
 */
#include "MyNavigationCropToolbar.h"

namespace fendral::example {

void MyNavigationCropToolbar::createToolbarUI(const CropToolbarConfig&) {
    // Without a living controller there is no navigation bar to fill, so no buttons are made.
    const auto controller = cropViewController.lock();
    if (!controller)
        return;

    const auto close = std::make_shared<UIBarButtonItem>(UIBarButtonItem::SystemItem::close,
                                                         sending(&CropToolbarDelegate::didSelectCancel));
    const auto rotate = std::make_shared<UIBarButtonItem>(UIImage::systemNamed("rotate.right"), "Rotate",
                                                          sending(&CropToolbarDelegate::didSelectClockwiseRotate));
    const auto done = std::make_shared<UIBarButtonItem>(UIBarButtonItem::SystemItem::done,
                                                        sending(&CropToolbarDelegate::didSelectCrop));
    controller->navigationItem().setLeftBarButtonItem(close);
    controller->navigationItem().setRightBarButtonItems({done, rotate});
}

std::function<void()> MyNavigationCropToolbar::sending(void (CropToolbarDelegate::*event)(CropToolbarProtocol*)) {
    return weakly([this, event] {
        // The delegate is looked up on each tap, so one set after the buttons were made still gets
        // the event, and without one the tap does nothing.
        if (const auto receiver = delegate.lock())
            std::invoke(event, receiver, this);
    });
}

} // namespace fendral::example
