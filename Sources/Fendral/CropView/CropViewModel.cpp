/*
 * Holds the crop box and turns touches, ratios and quarter turns into new values for it,
 * announcing box and status changes through callbacks. A drag starts in prepareForCrop(), which
 * records the touch, the box and the grabbed edge; getNewCropBoxFrame() then measures each move
 * against that record. It only proposes a frame, which takes effect once passed to
 * setCropBoxFrame().
 */
#include "Fendral/CropView/CropViewModel.h"

#include "Fendral/CropView/CropBoxFrameUpdaters.h"
#include "Fendral/Extensions/CoreGraphicsExtensions.h"
#include "Fendral/Helpers/GeometryHelper.h"

namespace fendral {

void CropViewModel::setCropBoxFrame(const CGRect& frame) {
    // An unchanged frame raises no callback, so callers that need a refresh anyway must ask for it
    // themselves.
    if (frame == cropBoxFrame_)
        return;
    cropBoxFrame_ = frame;
    cropBoxFrameChanged(frame);
}

void CropViewModel::resetCropFrame(const CGRect& frame) {
    setCropBoxFrame(frame);
    // With both frames equal, needCrop() turns false until the box next changes.
    cropBoxOriginFrame = frame;
}

CGRect CropViewModel::getNewCropBoxFrame(CGPoint touchPoint, const CGRect& contentFrame,
                                         bool aspectRatioLockEnabled) const {
    // Only the left and top are limited here, to the padding outside the content area.
    touchPoint.x = std::max(contentFrame.minX() - cropViewPadding_, touchPoint.x);
    touchPoint.y = std::max(contentFrame.minY() - cropViewPadding_, touchPoint.y);

    const auto frameFrom = [delta = touchPoint - panOriginPoint](auto updater) {
        updater.updateCropBoxFrame(std::ceil(delta.x), std::ceil(delta.y));
        return updater.cropBoxFrame;
    };
    if (aspectRatioLockEnabled)
        return frameFrom(CropBoxLockedAspectFrameUpdater{tappedEdge, contentFrame, cropBoxOriginFrame, cropBoxFrame_});
    return frameFrom(CropBoxFreeAspectFrameUpdater{tappedEdge, contentFrame, cropBoxOriginFrame, cropBoxFrame_});
}

void CropViewModel::setCropBoxFrame(const CGRect& refCropBox, ImageHorizontalToVerticalRatio imageRatio) {
    // Beyond this one side of the box is lost in the rounding of its position.
    constexpr CGFloat extremeRatio = 1e6;
    // Written as a negation so that NaN is refused too, along with zero and negative ratios.
    if (!(fixedImageRatio > 1 / extremeRatio && fixedImageRatio < extremeRatio))
        return;

    CGSize size = refCropBox.size;
    // One side is kept and the other shortened when the reference box has the image's ratio. For
    // 300 by 200 (1.5), a ratio of 2 gives 300 by 150 and a ratio of 1 gives 200 by 200.
    if (imageRatio.ratio < fixedImageRatio)
        size.height = size.width / fixedImageRatio;
    else
        size.width = size.height * fixedImageRatio;
    setCropBoxFrame(CGRect::centeredAt(center(refCropBox), size));
}

void CropViewModel::setViewStatus(CropViewStatus status) {
    viewStatus_ = status;
    statusChanged(status);
}

void CropViewModel::reset(bool forceFixedRatio) {
    horizontallyFlip = false;
    verticallyFlip = false;
    setCropBoxFrame({});
    degrees = 0;
    rotationType = ImageRotationType::none;
    if (!forceFixedRatio)
        fixedImageRatio = noFixedRatio;
    // The anchors are fractions of the image, so these two span all of it.
    cropLeftTopOnImage = {0, 0};
    cropRightBottomOnImage = {1, 1};
    setInitialStatus();
}

void CropViewModel::rotateBy90(RotateBy90DegreeType rotateType) {
    if (rotateType == RotateBy90DegreeType::clockwise)
        clockwiseRotate90(rotationType);
    else
        counterclockwiseRotate90(rotationType);
}

RatioType CropViewModel::getRatioType(bool isImageOriginallyHorizontal) const {
    // A horizontal image turned by 90 degrees compares true with false and counts as vertical.
    return isImageOriginallyHorizontal == isUpOrUpsideDown() ? RatioType::horizontal : RatioType::vertical;
}

void CropViewModel::prepareForCrop(CGPoint touchPoint) {
    panOriginPoint = touchPoint;
    cropBoxOriginFrame = cropBoxFrame_;

    // The negative inset widens the box by half a hot area on each side: a unit of 40 lets a touch
    // 20 outside still take a handle.
    const CGRect touchRect = cropBoxFrame_.insetBy(-hotAreaUnit_ / 2, -hotAreaUnit_ / 2);
    tappedEdge = GeometryHelper::getCropEdge(touchPoint, touchRect, hotAreaUnit_);
    if (tappedEdge == CropViewAuxiliaryIndicatorHandleType::none)
        setTouchImageStatus();
    else
        setTouchCropboxHandleStatus();
}

} // namespace fendral
