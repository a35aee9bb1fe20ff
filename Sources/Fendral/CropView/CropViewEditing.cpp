// The operations that the owner calls: ratios, turns, flips, reset and changes of size.

#include "Fendral/CropView/CropView.h"

#include "Fendral/Helpers/GeometryHelper.h"

namespace fendral {
namespace {

constexpr TimeInterval quarterTurnDuration = 0.25;
constexpr TimeInterval ratioChangeDuration = 0.5;

// Multiplying rather than dividing keeps a box of zero height out of a division. A 300 by 200 box
// matches a ratio of 1.5, since 300 - 200 * 1.5 is 0.
bool hasRatio(const CGRect& box, double ratio) {
    return std::abs(box.width() - box.height() * ratio) < 1e-6;
}

} // namespace

void CropView::initialSetup(Weak<CropViewDelegate> delegate, const PresetFixedRatioType& presetFixedRatioType) {
    // Entering first ends any motion, handle drag, postponed completion or size change still under
    // way, so the steps below start from a settled state. The guard keeps its hold on the view
    // until it goes out of scope.
    const auto operation = pending_.enter();
    setDelegate(std::move(delegate));
    setViewDefaultProperties();
    setForceFixedRatio(presetFixedRatioType);
}

void CropView::reset() {
    const auto operation = pending_.enter();
    pending_.whileResetting([this] {
        aspectRatioLockEnabled_ = forceFixedRatio_;
        // The model goes first, because resetComponents() rebuilds the box, the masks and the
        // workbench from its turn, flips and ratio. A forced ratio survives the reset and is
        // applied again through the lock set above.
        viewModel->reset(forceFixedRatio_);
        resetComponents();
    });

    report(&CropViewDelegate::cropViewDidBecomeUnResettable);
    report(&CropViewDelegate::cropViewDidEndResize);
}

// Ratios

RatioType CropView::getRatioType(bool isImageOriginallyHorizontal) const {
    return viewModel->getRatioType(isImageOriginallyHorizontal);
}

void CropView::setForceFixedRatio(const PresetFixedRatioType& presetFixedRatioType) {
    // The pointer is null when the value holds any other alternative, which forces the ratio. With
    // several presets, only a default ratio above 0 does so.
    const auto* choice = std::get_if<PresetFixedRatioType::CanUseMultiplePresetFixedRatio>(&presetFixedRatioType.value);
    forceFixedRatio_ = !choice || choice->defaultRatio > 0;
}

void CropView::setFixedRatio(double ratio, bool zoom, const PresetFixedRatioType& presetFixedRatioType) {
    const auto operation = pending_.enter();
    aspectRatioLockEnabled_ = true;
    // A quarter turn or a restore can leave the box in another shape than the ratio last set.
    if (viewModel->fixedImageRatio == ratio && hasRatio(viewModel->cropBoxFrame(), ratio))
        return;

    // Stored before the box is set, because setFixedRatioCropBox() takes the ratio from the model.
    viewModel->fixedImageRatio = ratio;
    setForceFixedRatio(presetFixedRatioType);
    if (forceFixedRatio_)
        setFixedRatioCropBox(zoom);
    else
        UIView::animate(ratioChangeDuration, [&] { setFixedRatioCropBox(zoom); });
}

void CropView::handleAlterCropper90Degree() {
    const auto operation = pending_.enter();
    if (!isLaidOut())
        return;

    const CGRect box = viewModel->cropBoxFrame();
    // Height over width is the ratio of the box turned on its side: 300 by 200 gives 200 / 300,
    // about 0.67. The new box is then cut from the initial crop box, not from the current one.
    viewModel->fixedImageRatio = box.height() / box.width();
    UIView::animate(ratioChangeDuration, [&] { setFixedRatioCropBox(); });
}

void CropView::handlePresetFixedRatio(double ratio, const Transformation& transformation) {
    const auto operation = pending_.enter();
    aspectRatioLockEnabled_ = true;
    // A ratio of 0 takes the shape of the mask instead, so a mask of 300 by 200 gives 1.5. In that
    // case only the lock and the ratio are recorded, and the box stays as it is.
    viewModel->fixedImageRatio =
        ratio != 0 ? ratio : transformation.maskFrame.width() / transformation.maskFrame.height();
    if (ratio == 0 || !isLaidOut())
        return;

    // A preset rectangle need not fill the content area, and would show more of the image once enlarged without zoom.
    saveAnchorPoints();
    fitSavedCropToContentArea(viewModel->cropBoxFrame().size);
    // The box is read again here because the fit above has just resized it. Without this argument
    // the ratio would be applied to the initial crop box.
    setFixedRatioCropBox(/*zoom=*/false, viewModel->cropBoxFrame());
}

void CropView::setFreeCrop() {
    const auto operation = pending_.enter();
    // The box keeps its present shape; dropping the lock lets later handle drags change its sides
    // independently.
    aspectRatioLockEnabled_ = false;
    viewModel->fixedImageRatio = CropViewModelProtocol::noFixedRatio;
}

// Turns and flips

void CropView::rotate(const Angle& angle) {
    // Rejected before entering, so a NaN or infinite angle does not cut short the work in progress
    // either.
    if (!std::isfinite(angle.degrees()))
        return;

    const auto operation = pending_.enter();
    viewModel->setRotatingStatus(angle);
    updateRotationControlValue();
}

void CropView::rotateBy90(RotateBy90DegreeType rotateType, std::function<void()> completion) {
    const auto operation = pending_.enter();
    viewModel->setDegree90RotatingStatus();

    // In a mirror the image must turn the other way to be seen turning as asked.
    if (flipOddTimes())
        toggle(rotateType);
    // The model turns before the layout, since the container's size and the total angle both
    // depend on its rotation type.
    viewModel->rotateBy90(rotateType);
    UIView::performWithoutAnimation([&] { layOutImageContainer(); });

    const auto turn = [&] {
        const CGFloat angle = degreesToRadians(rotateType == RotateBy90DegreeType::clockwise ? 90 : -90);
        cropWorkbenchView->setTransform(cropWorkbenchView->transform().rotated(angle));
        // If the box is not to turn, it stays put and only the workbench is fitted to it.
        if (!cropViewConfig.rotateCropBoxFor90DegreeRotation || !isLaidOut())
            return adjustWorkbenchView(getTotalRadians());

        const CGRect box = viewModel->cropBoxFrame();
        // The sides are swapped and the result fills the content area: a 300 by 200 box in an area
        // of 300 by 450 becomes 300 by 450. The next call reads this new box from the model.
        viewModel->resetCropFrame(GeometryHelper::getInscribeRect(contentArea_, {0, 0, box.height(), box.width()}));
        updatePositionFor90Rotation(getTotalRadians());
    };
    // This runs once, either when the animation ends or when another operation enters first. It
    // recomputes the minimum zoom, which updatePositionFor90Rotation() had raised to the current
    // zoom.
    const auto endTurn = pending_.postpone([this, completion = std::move(completion)] {
        cropWorkbenchView->updateMinZoomScale();
        viewModel->setBetweenOperationStatus();
        if (completion)
            completion();
    });
    // Capturing the guard keeps it for as long as the animation holds this completion.
    UIView::animate(quarterTurnDuration, turn, [operation, endTurn] { endTurn(); });
}

void CropView::horizontallyFlip() {
    const auto operation = pending_.enter();
    viewModel->horizontallyFlip = !viewModel->horizontallyFlip;
    // Besides mirroring the workbench, this negates the straightening angle, so 10 degrees become
    // -10. The status check comes afterwards and sees both changes.
    flip(/*isHorizontal=*/true);
    checkImageStatusChanged();
}

void CropView::verticallyFlip() {
    const auto operation = pending_.enter();
    viewModel->verticallyFlip = !viewModel->verticallyFlip;
    flip(/*isHorizontal=*/false);
    checkImageStatusChanged();
}

// A change of size

void CropView::prepareForViewWillTransition() {
    // When a size change is already under way this yields nothing and only renews its ticket. The
    // anchor points saved at its start are thus not overwritten halfway.
    if (const auto operation = pending_.enterSizeChange()) {
        viewModel->setDegree90RotatingStatus();
        saveAnchorPoints();
    }
}

void CropView::handleViewWillTransition() {
    // Holding, unlike entering, leaves a size change in progress open. The ending below must be
    // made after the preparation, because it captures the current ticket; a later announcement
    // makes it lapse.
    const auto guard = pending_.hold();
    prepareForViewWillTransition();
    UIView::animate(
        refitDuration, [&] { layOutForNewSize(); }, pending_.endOfSizeChange());
}

void CropView::layOutForNewSize() {
    if (!isLaidOut() || !hasNewContentBounds())
        return;

    skipAnimations();
    // The order matters: the container is sized from the content area, and the saved anchors are
    // fractions of the container's bounds.
    contentArea_ = getContentBounds();
    layOutImageContainer();
    fitSavedCropToContentArea(viewModel->cropBoxFrame().size);
}

void CropView::layOutImageContainer() {
    if (const CGSize size = unzoomedImageSize(); isLaidOut() && size != CGSize{})
        cropWorkbenchView->resizeImageContent(size);
}

void CropView::settleNewSize() {
    // Catches bounds that changed again since the last layout; with the same bounds it does
    // nothing.
    layOutForNewSize();
    const auto* control = attachedRotationControl();
    if (control && isLaidOut() && rotationControlSize() != rotationControlSetupSize_)
        setupRotationDialIfNeeded();
    else
        viewModel->setBetweenOperationStatus();
}

} // namespace fendral
