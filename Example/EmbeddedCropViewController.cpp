/*
 * Hosts an embedded crop screen and ties it to an undo history. prepare configures the crop screen
 * and keeps it; its delegate calls then update the resolution label, hand over the cropped image
 * and put the user's changes on the stack. In the other direction, transformState passes a
 * recorded state back to the crop screen.
 */
#include "EmbeddedCropViewController.h"

namespace fendral::example {

namespace {

// Drops the fraction, so 1919.9 reads 1919. Converting the floating-point value directly would add
// six decimals.
std::string getResolution(CGSize size) {
    return std::to_string(std::int64_t(size.width)) + " x " + std::to_string(std::int64_t(size.height)) + " pixels";
}

} // namespace

void EmbeddedCropViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // The stack is shared and holds one delegate, so the controller loaded last takes the place of
    // an earlier one.
    TransformStack::shared().sharedTransformDelegate = this;

    undoButton->setTitle("Undo");
    redoButton->setTitle("Redo");
    cancelButton->setTitle("Cancel");
    doneButton->setTitle("Done");
    resolutionLabel->setText(image ? getResolution(image->size()) : "unknown");

    view()->setBackgroundColor(UIColor::black());
    if (const auto* navigation = navigationController())
        navigation->toolbar().setBackgroundColor(UIColor::black());
}

// Ignores a segue to another kind of screen, or one without an image. cropViewController then
// stays null and crop() does nothing.
void EmbeddedCropViewController::prepare(const StoryboardSegue& segue) {
    const auto destination = std::dynamic_pointer_cast<CropViewController>(segue.destination);
    if (!destination || !image)
        return;

    destination->setDelegate(this);
    Config config;
    config.cropToolbarConfig.mode = CropToolbarMode::embedded;
    setupCropViewController(*destination, *image, config);
    cropViewController = destination;
    toolbarDelegate = destination;
}

void EmbeddedCropViewController::crop() {
    if (cropViewController)
        cropViewController->crop();
}

void EmbeddedCropViewController::cropViewControllerDidCrop(CropViewController&, const UIImage& cropped,
                                                           const Transformation&, const CropInfo&) {
    dismiss(/*animated=*/true);
    // The callback is optional, and it runs after the dismissal has been asked for.
    if (didGetCroppedImage)
        didGetCroppedImage(cropped);
}

void EmbeddedCropViewController::cropViewControllerDidBeginResize(CropViewController&) {
    resolutionLabel->setText("...");
}

void EmbeddedCropViewController::cropViewControllerDidEndResize(CropViewController& controller, const UIImage&,
                                                                const CropInfo&) {
    resolutionLabel->setText(getResolution(controller.getExpectedCropImageSize()));
}

void EmbeddedCropViewController::cropViewControllerDidTransformImage(const Transformation& previous,
                                                                     const Transformation& current,
                                                                     bool userGenerated) {
    // Only the user's own changes become steps that can be undone.
    if (!userGenerated)
        return;
    // Stores the states before and after under the same key.
    const auto record = std::make_shared<TransformRecord>(Bundle::main().localizedString("Change Crop"),
                                                          TransformRecord::Values{{kCurrentTransformState, previous}},
                                                          TransformRecord::Values{{kCurrentTransformState, current}});
    record->addAdjustmentToStack();
}

void EmbeddedCropViewController::transformState(const std::any& state) {
    // The pointer form gives null for a state of another type instead of throwing, so such a state
    // is ignored. So is one that arrives after the crop screen has gone.
    const auto* transformation = std::any_cast<Transformation>(&state);
    const auto receiver = toolbarDelegate.lock();
    if (transformation && receiver)
        receiver->didSelectTransform(*transformation, /*isUpdateRotationControlView=*/true);
}

} // namespace fendral::example
