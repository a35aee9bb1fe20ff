#pragma once

#include "Fendral/Angle.h"
#include "Fendral/CropView/CropViewStatus.h"

#include <functional>

namespace fendral {

struct ImageHorizontalToVerticalRatio {
    double ratio = 1;
};

/// The state of a crop view that is not a view itself. Rectangles and points are in the crop view's coordinates.
class CropViewModelProtocol {
public:
    static constexpr CGFloat noFixedRatio = -1;

    virtual ~CropViewModelProtocol() = default;

    /// Called inside `setCropBoxFrame` when the box really changes.
    std::function<void(const CGRect&)> cropBoxFrameChanged = [](const CGRect&) {};
    virtual CGRect cropBoxFrame() const = 0;
    virtual void setCropBoxFrame(const CGRect& frame) = 0;
    /// The crop box at the start of the current drag.
    CGRect cropBoxOriginFrame;
    /// Sets both the crop box and `cropBoxOriginFrame`.
    virtual void resetCropFrame(const CGRect& frame) = 0;
    /// The box that the current drag asks for. It is neither checked nor stored.
    virtual CGRect getNewCropBoxFrame(CGPoint touchPoint, const CGRect& contentFrame,
                                      bool aspectRatioLockEnabled) const = 0;
    /// Centres a box of `fixedImageRatio` in `refCropBox`. Without a usable ratio the box stays as it is.
    virtual void setCropBoxFrame(const CGRect& refCropBox, ImageHorizontalToVerticalRatio imageRatio) = 0;

    /// Called inside every `setViewStatus`, also when the status stays the same.
    std::function<void(const CropViewStatus&)> statusChanged = [](const CropViewStatus&) {};
    virtual CropViewStatus viewStatus() const = 0;
    virtual void setViewStatus(CropViewStatus status) = 0;

    /// Where the current drag began, and the handle that it took.
    CGPoint panOriginPoint;
    CropViewAuxiliaryIndicatorHandleType tappedEdge = CropViewAuxiliaryIndicatorHandleType::none;

    /// The straightening angle, without the quarter turns.
    CGFloat degrees = 0;
    virtual CGFloat radians() const = 0;
    ImageRotationType rotationType = ImageRotationType::none;
    CGFloat fixedImageRatio = noFixedRatio;
    /// Two corners of the crop box, from 0 to 1 along each side of the image, as saved for a change of size.
    CGPoint cropLeftTopOnImage{0, 0};
    CGPoint cropRightBottomOnImage{1, 1};
    /// As the user sees them: after an odd number of quarter turns each mirrors the image's other axis.
    bool horizontallyFlip = false;
    bool verticallyFlip = false;

    /// Keeps `fixedImageRatio` only when it is forced.
    virtual void reset(bool forceFixedRatio) = 0;
    virtual void rotateBy90(RotateBy90DegreeType rotateType) = 0;
    virtual CGFloat getTotalRadians() const = 0;
    virtual RatioType getRatioType(bool isImageOriginallyHorizontal) const = 0;
    virtual bool isUpOrUpsideDown() const = 0;
    /// Starts a drag of the handle under `touchPoint`.
    virtual void prepareForCrop(CGPoint touchPoint) = 0;
    /// Whether the current drag has changed the crop box.
    virtual bool needCrop() const = 0;

    virtual void setInitialStatus() { setViewStatus(CropViewStatus::Initial{}); }
    virtual void setRotatingStatus(const Angle& angle) {
        degrees = angle.degrees();
        setViewStatus(CropViewStatus::Rotating{});
    }
    virtual void setDegree90RotatingStatus() { setViewStatus(CropViewStatus::Degree90Rotating{}); }
    virtual void setTouchImageStatus() { setViewStatus(CropViewStatus::TouchImage{}); }
    virtual void setTouchRotationBoardStatus() { setViewStatus(CropViewStatus::TouchRotationBoard{}); }
    virtual void setTouchCropboxHandleStatus() { setViewStatus(CropViewStatus::TouchCropboxHandle{tappedEdge}); }
    virtual void setBetweenOperationStatus() { setViewStatus(CropViewStatus::BetweenOperation{}); }
};

} // namespace fendral
