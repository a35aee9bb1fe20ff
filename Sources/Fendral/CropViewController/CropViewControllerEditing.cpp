// The toolbar's and the crop view's events, and what the host hears of them.
//
// The host may release the controller in any call to it, so whatever goes on after such a call keeps it alive.

#include "Fendral/CropViewController/CropViewController.h"

#include "Fendral/CropView/CropView.h"
#include "Fendral/CropViewController/RatioSelector.h"
#include "Fendral/Helpers/ImageAutoAdjustHelper.h"

namespace fendral {

namespace {

/// Before its first layout, or without a picture, a crop view has no state that could be restored.
bool isRestorable(const Transformation& transformation) {
    return !transformation.maskFrame.isEmpty();
}

} // namespace

// Cropping

void CropViewController::crop() {
    const auto self = shared(this);
    if (config.cropMode == Config::CropMode::sync)
        return handleCropOutput(cropView_->crop());

    std::function<void(const CropOutput&)> completion;
    try {
        completion = [self](const CropOutput& output) { self->handleCropOutput(output); };
    } catch (const std::bad_alloc&) {
        // A crop without the memory for its answer fails at once.
        return handleCropOutput({});
    }
    cropView_->asyncCrop(std::move(completion));
}

void CropViewController::handleCropOutput(const CropOutput& output) {
    const auto host = delegate_.lock();
    if (!host)
        return;
    if (output.croppedImage)
        host->cropViewControllerDidCrop(*this, *output.croppedImage, output.transformation, output.cropInfo);
    else
        host->cropViewControllerDidFailToCrop(*this, cropView_->image());
}

std::optional<UIImage> CropViewController::process(const UIImage& image) {
    const auto keepAlive = shared(this);
    return cropView_->crop(image).croppedImage;
}

CGSize CropViewController::getExpectedCropImageSize() {
    return cropView_->getExpectedCropImageSize();
}

// The toolbar's events

void CropViewController::didSelectCancel(CropToolbarProtocol*) {
    handleCancel();
}

void CropViewController::didSelectCrop(CropToolbarProtocol*) {
    crop();
}

void CropViewController::didSelectCounterClockwiseRotate(CropToolbarProtocol*) {
    handleRotate(RotateBy90DegreeType::counterClockwise);
}

void CropViewController::didSelectClockwiseRotate(CropToolbarProtocol*) {
    handleRotate(RotateBy90DegreeType::clockwise);
}

void CropViewController::didSelectReset(CropToolbarProtocol*) {
    handleReset();
}

void CropViewController::didSelectAlterCropper90Degree(CropToolbarProtocol*) {
    const auto keepAlive = shared(this);
    cropView_->handleAlterCropper90Degree();
}

void CropViewController::didSelectHorizontallyFlip(CropToolbarProtocol*) {
    performEdit([&] { cropView_->horizontallyFlip(); });
}

void CropViewController::didSelectVerticallyFlip(CropToolbarProtocol*) {
    performEdit([&] { cropView_->verticallyFlip(); });
}

void CropViewController::didSelectAutoAdjust(CropToolbarProtocol*, bool isActive) {
    handleAutoAdjust(isActive);
}

void CropViewController::didSelectTransform(const Transformation& transformation, bool isUpdateRotationControlView) {
    handleTransform(transformation, isUpdateRotationControlView);
}

void CropViewController::handleCancel() {
    const auto keepAlive = shared(this);
    if (const auto host = delegate_.lock())
        host->cropViewControllerDidCancel(*this, cropView_->image());
}

void CropViewController::handleRotate(RotateBy90DegreeType rotateType) {
    if (disableRotation_)
        return;
    performEdit([&] {
        disableRotation_ = true;
        cropView_->rotateBy90(rotateType, weakly([this] {
                                  disableRotation_ = false;
                                  updateRatioSelector();
                              }));
    });
}

void CropViewController::handleReset() {
    const auto keepAlive = shared(this);
    resetCropView();
    // The reset has taken an adjustment back, so its button must not stay lit.
    if (imageAdjustHelper_)
        cropToolbar->handleImageNotAutoAdjustable();
    showImageAutoAdjustStatusIfNeeded();
}

void CropViewController::resetCropView() {
    dropPreviousTransformation();
    if (isNeedToResetRatioButton())
        resetRatioButton();
    cropView_->reset();
    if (ratioSelector_)
        ratioSelector_->reset();
    updateRatioSelector();
}

void CropViewController::handleAutoAdjust(bool isActive) {
    if (!imageAdjustHelper_)
        return;
    const auto keepAlive = shared(this);
    resetCropView();
    if (isActive)
        cropView_->rotate(imageAdjustHelper_->adjustAngle);
}

void CropViewController::showImageAutoAdjustStatusIfNeeded() {
    if (imageAdjustHelper_ && imageAdjustHelper_->detectHorizon())
        cropToolbar->handleImageAutoAdjustable();
}

/// Takes a copy, since the caller may pass the very record that is dropped.
void CropViewController::handleTransform(Transformation transformation, bool isUpdateRotationControlView) {
    const auto keepAlive = shared(this);
    dropPreviousTransformation();
    if (auto* ownCropView = dynamic_cast<CropView*>(cropView_.get()))
        ownCropView->applyTransform(transformation, isUpdateRotationControlView);
    updateRatioSelector();
    view()->setNeedsLayout();
}

// The crop view's events

void CropViewController::cropViewDidBecomeResettable(CropViewProtocol& cropView) {
    isGestureUnderWay_ = false;
    if (isToolbarBuilt_)
        cropToolbar->handleCropViewDidBecomeResettable();

    const Transformation current = cropView.makeTransformation();
    if (!isRestorable(current))
        return;
    if (const auto host = delegate_.lock()) {
        host->cropViewControllerDidImageTransformed(*this);
        host->cropViewControllerDidImageTransformed(*this, current);
        host->cropViewControllerDidBecomeResettable(*this, true);
    }
    reportTransformation(current);
}

void CropViewController::cropViewDidBecomeUnResettable(CropViewProtocol& cropView) {
    isGestureUnderWay_ = false;
    if (isToolbarBuilt_)
        cropToolbar->handleCropViewDidBecomeUnResettable();
    if (const auto host = delegate_.lock())
        host->cropViewControllerDidBecomeResettable(*this, false);

    // An edit that leads back to the initial state, such as a second flip, is a step like any other.
    if (const Transformation current = cropView.makeTransformation(); previousTransformation_ != current)
        reportTransformation(current);
}

void CropViewController::cropViewDidBeginResize(CropViewProtocol&) {
    beginGesture();
    cropToolbar->handleImageNotAutoAdjustable();
    if (const auto host = delegate_.lock())
        host->cropViewControllerDidBeginResize(*this);
}

void CropViewController::cropViewDidEndResize(CropViewProtocol& cropView) {
    if (!isRestorable(cropView.makeTransformation()))
        return;
    if (const auto host = delegate_.lock())
        host->cropViewControllerDidEndResize(*this, cropView.image(), cropView.getCropInfo());
}

void CropViewController::cropViewDidBeginCrop(CropViewProtocol&) {
    beginGesture();
}

// The states before and after an edit

void CropViewController::setPreviousTransformation(std::optional<Transformation> transformation) {
    previousTransformation_ = transformation;
    isTransformationUserGenerated = true;
}

void CropViewController::setCurrentTransformation(std::optional<Transformation> transformation) {
    currentTransformation_ = transformation;
    isTransformationUserGenerated = false;
}

void CropViewController::performEdit(const std::function<void()>& edit) {
    const auto keepAlive = shared(this);
    // An edit that is still animating gets its own report first.
    cropView_->finishPendingOperations();
    storePreviousTransformation();
    edit();
}

void CropViewController::beginGesture() {
    storePreviousTransformation();
    isGestureUnderWay_ = true;
}

void CropViewController::storePreviousTransformation() {
    // Gestures that run into each other, such as a pan that becomes a pinch, are one edit from the first one's start.
    if (isGestureUnderWay_ && previousTransformation_)
        return;
    if (const Transformation current = cropView_->makeTransformation(); isRestorable(current))
        setPreviousTransformation(current);
}

void CropViewController::dropPreviousTransformation() {
    setPreviousTransformation(std::nullopt);
    setCurrentTransformation(std::nullopt);
}

void CropViewController::reportTransformation(const Transformation& current) {
    if (!previousTransformation_)
        return;
    const Transformation previous = *previousTransformation_;
    const bool userGenerated = isTransformationUserGenerated;
    setCurrentTransformation(current);
    if (const auto host = delegate_.lock())
        host->cropViewControllerDidTransformImage(previous, current, userGenerated);
    dropPreviousTransformation();
}

} // namespace fendral
