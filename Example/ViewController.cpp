/*
 * Connects the demo screen to its photo picker and to the crop screens it presents. A picked photo
 * replaces the working image; a cropped one, whether from the delegate call or from the embedded
 * screen's callback, goes through showResult, which only displays it and closes the crop screen.
 * The next demonstration therefore starts from the uncropped photo again.
 */
#include "ViewController.h"

#include "Descriptions.h"
#include "EmbeddedCropViewController.h"

#include <iostream>

namespace fendral::example {

void ViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    imagePicker_ = std::make_shared<ImagePicker>(this, this);
}

void ViewController::prepare(const StoryboardSegue& segue) {
    // Only a navigation controller whose first screen is the embedded crop screen is configured;
    // any other destination is left as it is.
    const auto navigation = std::dynamic_pointer_cast<UINavigationController>(segue.destination);
    if (!navigation)
        return;
    if (const auto screen =
            std::dynamic_pointer_cast<EmbeddedCropViewController>(navigation->viewControllers().front())) {
        screen->image = image;
        screen->didGetCroppedImage = weakly([this](const UIImage& cropped) { showResult(cropped); });
    }
}

void ViewController::getImageFromAlbum(UIButton& sender) {
    imagePicker_->present(sender);
}

void ViewController::didSelect(const std::optional<UIImage>& picked) {
    // A cancelled picker leaves the working image and the picture as they were.
    if (!picked)
        return;
    image = picked;
    croppedImageView->setImage(picked);
}

void ViewController::cropViewControllerDidCrop(CropViewController&, const UIImage& cropped,
                                               const Transformation& transformation, const CropInfo& cropInfo) {
    std::cout << "transformation is " << transformation << std::endl;
    std::cout << "cropInfo is " << cropInfo << std::endl;
    showResult(cropped);
}

void ViewController::cropViewControllerDidCancel(CropViewController&, const UIImage&) {
    dismiss(/*animated=*/true);
}

void ViewController::cropViewControllerDidImageTransformed(CropViewController&, const Transformation& transformation) {
    std::cout << "image is transformed. transformation is " << transformation << std::endl;
}

void ViewController::cropViewControllerDidBecomeResettable(CropViewController&, bool resettable) {
    std::cout << "Is resettable: " << (resettable ? "true" : "false") << std::endl;
}

void ViewController::showResult(const UIImage& cropped) {
    croppedImageView->setImage(cropped);
    dismiss(/*animated=*/true);
}

} // namespace fendral::example
