#pragma once

#include "Fendral/Angle.h"
#include "Fendral/Enum.h"
#include "Platform/Views/UIView.h"

namespace fendral {

class CropViewProtocol;

/// What a crop view tells its owner.
class CropViewDelegate {
public:
    virtual ~CropViewDelegate() = default;

    /// The image is in a changed state.
    virtual void cropViewDidBecomeResettable(CropViewProtocol& cropView) = 0;
    /// The image is back in its initial state.
    virtual void cropViewDidBecomeUnResettable(CropViewProtocol& cropView) = 0;
    /// A touch or zoom that may change the crop has begun.
    virtual void cropViewDidBeginResize(CropViewProtocol& cropView) = 0;
    virtual void cropViewDidEndResize(CropViewProtocol& cropView) = 0;
    /// The user has started to drag the image.
    virtual void cropViewDidBeginCrop(CropViewProtocol& cropView) = 0;
};

/// A crop view as its controller drives it. A ratio is a width divided by a height.
class CropViewProtocol : public UIView {
public:
    using UIView::transform;
    using UIView::UIView;

    virtual const UIImage& image() const = 0;
    virtual void setImage(UIImage image) = 0;
    virtual bool aspectRatioLockEnabled() const = 0;
    virtual void setAspectRatioLockEnabled(bool enabled) = 0;
    virtual Weak<CropViewDelegate> delegate() const = 0;
    /// The new delegate is told at once whether the image is in a changed state.
    virtual void setDelegate(Weak<CropViewDelegate> delegate) = 0;

    virtual void initialSetup(Weak<CropViewDelegate> delegate, const PresetFixedRatioType& presetFixedRatioType) = 0;
    virtual void setViewDefaultProperties() {
        setClipsToBounds(true);
        translatesAutoresizingMaskIntoConstraints = false;
    }

    /// Whether the image, with its quarter turns, lies or stands.
    virtual RatioType getRatioType(bool isImageOriginallyHorizontal) const = 0;
    virtual double getImageHorizontalToVerticalRatio() const = 0;

    /// Lays everything out anew for the current bounds.
    virtual void resetComponents() = 0;
    /// Call these two before and after the view changes size.
    virtual void prepareForViewWillTransition() = 0;
    virtual void handleViewWillTransition() = 0;

    /// Brings any drag, coast, turn, re-fit or size change that is under way to its end, with the reports that are due.
    /// Every edit starts with this; call it yourself before you note the state that an edit will start from.
    virtual void finishPendingOperations() = 0;

    virtual void setFixedRatio(double ratio, bool zoom, const PresetFixedRatioType& presetFixedRatioType) = 0;
    virtual void rotateBy90(RotateBy90DegreeType rotateType, std::function<void()> completion) = 0;
    /// Swaps the width and height of the crop box.
    virtual void handleAlterCropper90Degree() = 0;
    virtual void handlePresetFixedRatio(double ratio, const Transformation& transformation) = 0;

    /// Returns to a stored editing state.
    virtual void applyTransform(const Transformation& transformation, bool isUpdateRotationControlView) = 0;
    /// Takes on a state that is already given in this view's terms.
    virtual void transform(const Transformation& transformation, bool isUpdateRotationControlView) = 0;
    /// A stored state, or a crop box in fractions of the image, in this view's terms.
    virtual Transformation getTransformInfo(const Transformation& transformation) const = 0;
    virtual Transformation getTransformInfo(const CGRect& normalizedInfo) const = 0;
    /// Applies the configured preset. `completion` is not kept.
    virtual void processPresetTransformation(const std::function<void(const Transformation&)>& completion) = 0;

    virtual void setFreeCrop() = 0;
    virtual void horizontallyFlip() = 0;
    virtual void verticallyFlip() = 0;
    virtual void reset() = 0;

    virtual CropOutput crop() = 0;
    /// Applies the current state to another image. It only looks, so a gesture that is under way goes on.
    virtual CropOutput crop(const UIImage& image) = 0;
    /// `completion` runs exactly once, on the main queue.
    virtual void asyncCrop(std::function<void(const CropOutput&)> completion) = 0;
    virtual CropInfo getCropInfo() const = 0;
    /// In pixels. Nothing is rendered.
    virtual CGSize getExpectedCropImageSize() const = 0;

    /// Straightens the image to this total angle.
    virtual void rotate(const Angle&) {}
    virtual Transformation makeTransformation() const = 0;
};

} // namespace fendral
