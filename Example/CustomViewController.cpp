/*
 * Titles the crop screen and, once the base class has loaded its view, sets two items in the
 * navigation bar, one that turns the photo clockwise and one that crops it.
 */
#include "CustomViewController.h"

namespace fendral::example {

void CustomViewController::viewDidLoad() {
    CropViewController::viewDidLoad();
    setTitle("Custom View Controller");

    const auto rotate = std::make_shared<UIBarButtonItem>(UIImage::systemNamed("crop.rotate"), "Rotate",
                                                          weakly([this] { onRotateClicked(); }));
    const auto done = std::make_shared<UIBarButtonItem>(UIImage::systemNamed("checkmark"), "Done",
                                                        weakly([this] { onDoneClicked(); }));
    navigationItem().setRightBarButtonItems({done, rotate});
}

} // namespace fendral::example
