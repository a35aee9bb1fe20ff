#pragma once

#include "Fendral/CropView/CropViewPendingWork.h"
#include "Fendral/CropViewConfig.h"
#include "Fendral/Protocols/CropAuxiliaryIndicatorViewProtocol.h"
#include "Fendral/Protocols/CropMaskViewManagerProtocol.h"
#include "Fendral/Protocols/CropViewModelProtocol.h"
#include "Fendral/Protocols/CropViewProtocol.h"
#include "Fendral/Protocols/CropWorkbenchViewProtocol.h"
#include "Fendral/Protocols/RotationControlViewProtocol.h"

namespace fendral {

/// The editor: one image on a workbench, under a crop box. `buildCropView` puts one together.
///
/// An operation changes all geometry at once; only the picture, the return to rest and the reports may follow later.
/// At rest the crop box lies on the image, and box and workbench are centred in the content area. The image container
/// always has the size of the initial crop box, which is what lets a `Transformation` fit a view of any size. What the
/// view has begun and not yet finished is kept in `pending_`, and every operation, touch and layout enters through it.
class CropView final : public CropViewProtocol, public UIScrollViewDelegate {
public:
    CropView(UIImage image, CropViewConfig cropViewConfig, std::shared_ptr<CropViewModelProtocol> viewModel,
             std::shared_ptr<CropAuxiliaryIndicatorViewProtocol> cropAuxiliaryIndicatorView,
             std::shared_ptr<ImageContainerProtocol> imageContainer,
             std::shared_ptr<CropWorkbenchViewProtocol> cropWorkbenchView,
             std::shared_ptr<CropMaskViewManagerProtocol> cropMaskViewManager);
    ~CropView() override;

    const CropViewConfig cropViewConfig;
    const std::shared_ptr<CropViewModelProtocol> viewModel;
    const std::shared_ptr<CropAuxiliaryIndicatorViewProtocol> cropAuxiliaryIndicatorView;
    const std::shared_ptr<ImageContainerProtocol> imageContainer;
    const std::shared_ptr<CropWorkbenchViewProtocol> cropWorkbenchView;
    const std::shared_ptr<CropMaskViewManagerProtocol> cropMaskViewManager;

    /// The image that is cropped. Setting another does not change the one on screen.
    const UIImage& image() const override { return image_; }
    void setImage(UIImage image) override { image_ = std::move(image); }
    bool aspectRatioLockEnabled() const override { return aspectRatioLockEnabled_; }
    void setAspectRatioLockEnabled(bool enabled) override { aspectRatioLockEnabled_ = enabled; }
    Weak<CropViewDelegate> delegate() const override { return delegate_; }
    void setDelegate(Weak<CropViewDelegate> delegate) override;
    const std::shared_ptr<RotationControlViewProtocol>& rotationControlView() const { return rotationControlView_; }
    /// An attached control becomes a subview. It is wired at the next `resetComponents`.
    void setRotationControlView(std::shared_ptr<RotationControlViewProtocol> control);

    void finishPendingOperations() override;

    // CropViewGeometry.cpp

    /// Where the crop box may lie: the bounds without the padding and the band of an attached rotation control.
    CGRect getContentBounds() const;
    double getImageHorizontalToVerticalRatio() const override;
    /// The box around the whole image, with its quarter turns, as the view is laid out.
    CGRect getInitialCropBoxRect() const { return initialCropBoxRect(viewModel->rotationType); }
    void resetComponents() override;
    void layoutSubviews() override;

    // CropViewTouches.cpp

    UIView* hitTest(CGPoint point) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    bool gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const override;

    UIView* viewForZooming(UIScrollView&) override { return imageContainer.get(); }
    void scrollViewWillBeginDragging(UIScrollView&) override;
    void scrollViewWillBeginZooming(UIScrollView&, UIView*) override;
    void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView&) override;
    void scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat scale) override;

    // CropViewEditing.cpp

    void initialSetup(Weak<CropViewDelegate> delegate, const PresetFixedRatioType& presetFixedRatioType) override;
    RatioType getRatioType(bool isImageOriginallyHorizontal) const override;
    void prepareForViewWillTransition() override;
    void handleViewWillTransition() override;
    void setFixedRatio(double ratio, bool zoom, const PresetFixedRatioType& presetFixedRatioType) override;
    void rotateBy90(RotateBy90DegreeType rotateType, std::function<void()> completion = {}) override;
    void handleAlterCropper90Degree() override;
    void handlePresetFixedRatio(double ratio, const Transformation& transformation) override;
    void setFreeCrop() override;
    void horizontallyFlip() override;
    void verticallyFlip() override;
    void reset() override;
    void rotate(const Angle& angle) override;

    // CropViewRestore.cpp. A record or rectangle that describes no crop stands for the present state.

    using UIView::transform;
    void applyTransform(const Transformation& transformation, bool isUpdateRotationControlView = true) override;
    void transform(const Transformation& transformation, bool isUpdateRotationControlView = true) override;
    Transformation getTransformInfo(const Transformation& transformation) const override;
    Transformation getTransformInfo(const CGRect& normalizedInfo) const override;
    void processPresetTransformation(const std::function<void(const Transformation&)>& completion) override;

    // CropViewCropping.cpp

    CropOutput crop() override;
    CropOutput crop(const UIImage& image) override;
    void asyncCrop(std::function<void(const CropOutput&)> completion) override;
    CropInfo getCropInfo() const override;
    CGSize getExpectedCropImageSize() const override;
    Transformation makeTransformation() const override;
    /// The straightening angle plus the quarter turns.
    CGFloat getTotalRadians() const { return viewModel->getTotalRadians(); }

private:
    static constexpr TimeInterval refitDuration = 0.25;

    // CropView.cpp

    /// Stops the image and a rotation control that coast, and lets a touched image come to rest.
    void stopMotion();
    /// Before a jump to another state, to which the rest of a running animation would be added.
    void skipAnimations();

    void report(void (CropViewDelegate::*event)(CropViewProtocol&));
    void render(const CropViewStatus& status);
    void initialRender();
    void setupCropWorkbenchView();
    void setupCropAuxiliaryIndicatorView();
    void handleCropBoxFrameChange(const CGRect& frame);
    void checkImageStatusChanged();
    bool imageStatusChanged();
    CGPoint getImageLeftTopAnchorPoint() const;
    CGPoint getImageRightBottomAnchorPoint() const;
    void saveAnchorPoints();

    /// Null unless there is a rotation control and it is attached.
    RotationControlViewProtocol* attachedRotationControl() const;
    CGSize rotationControlSize() const;
    void setupRotationDialIfNeeded();
    void handleRotationControlValue(const Angle& angle);
    void handleRotationControlFinish();
    void updateRotationControlValue();
    void toggleRotationControlViewIsNeeded(bool isHidden);
    void adaptRotationControlViewToCropBoxIfNeeded();

    // CropViewGeometry.cpp

    /// False before the first layout, and for an image without a size.
    bool isLaidOut() const { return !imageContainer->bounds().isEmpty(); }
    bool hasNewContentBounds() const;
    CGRect initialCropBoxRect(ImageRotationType rotationType) const;
    /// The size that the image container must have.
    CGSize unzoomedImageSize() const;
    /// Exchanges width and height after an odd number of quarter turns.
    CGSize quarterTurned(CGSize size) const;
    /// The size of the bounding box of a turned rectangle.
    static CGSize boundingSize(CGSize size, CGFloat radians);
    /// The factors that mirror the image's own axes, for these flips as the user sees them or for the present ones.
    CGVector mirroring(bool horizontally, bool vertically) const;
    CGVector mirroring() const { return mirroring(viewModel->horizontallyFlip, viewModel->verticallyFlip); }
    /// Whether the image is seen as in a mirror. Both flips together are a half turn.
    bool flipOddTimes() const { return viewModel->horizontallyFlip != viewModel->verticallyFlip; }
    void setFixedRatioCropBox(bool zoom = true, std::optional<CGRect> cropBox = std::nullopt);
    void updateCropBoxFrame(CGPoint touchPoint);
    /// Enlarges the crop box to fill `contentRect`. With `zoom` the image grows with it, as far as its limits allow.
    void adjustUIForNewCrop(const CGRect& contentRect, bool animation, bool zoom, std::function<void()> completion);
    void updateUI(const CGRect& newCropBoxFrame, bool zoom);
    void makeSureImageContainsCropOverlay();
    void rotateCropWorkbenchView();
    void flipCropWorkbenchViewIfNeeded();
    /// Both take the image's total rotation. The second also scales the image with a box that has turned with it.
    void adjustWorkbenchView(CGFloat radians);
    void updatePositionFor90Rotation(CGFloat radians);
    /// Shows a flip that the view model already has.
    void flip(bool isHorizontal, bool animated = true);
    void showCrop(CGSize cropBoxSize, CGPoint pointOnImage, CGFloat zoomScale);
    void fitSavedCropToContentArea(CGSize cropBoxShape);

    // CropViewTouches.cpp

    bool isHitGridOverlayView(CGPoint point) const;
    bool isHandleTouch(const UITouch& touch) const { return pending_.isDraggedBy(touch.id); }
    void endHandleDragIfAmong(const Touches& touches);
    /// After the handle's touch: re-fits a box that it changed, or reports at once that the resize has ended.
    void releaseHandle();
    void beginResize();
    void endResize();
    void beginTouchingImage();
    void beginMovingImage(void (CropViewDelegate::*event)(CropViewProtocol&));
    void endTouchingImage();

    // CropViewEditing.cpp

    void setForceFixedRatio(const PresetFixedRatioType& presetFixedRatioType);
    void layOutForNewSize();
    void layOutImageContainer();
    /// At the end of a change of size: lays the view out for it, and brings it to rest.
    void settleNewSize();

    // CropViewRestore.cpp

    std::optional<Transformation> transformationShowing(const CGRect& normalizedInfo) const;
    std::optional<Transformation> fitToThisView(const Transformation& stored) const;

    // CropViewCropping.cpp

    ActivityIndicatorProtocol& activityIndicator();
    void asyncCrop(const UIImage& image, std::function<void(const CropOutput&)> completion);
    CropOutput renderCrop(const UIImage& image) const;
    /// Reads only the settings, so any thread may call it.
    CropOutput addImageMask(CropOutput output) const;

    UIImage image_;
    Weak<CropViewDelegate> delegate_;
    std::shared_ptr<RotationControlViewProtocol> rotationControlView_;
    /// What an attached control was last offered.
    CGSize rotationControlSetupSize_;
    std::shared_ptr<ActivityIndicatorProtocol> activityIndicator_;

    /// The content bounds that the view is laid out for. Bounds that leave no room are never taken on, so the crop
    /// outlasts them; until there are others, any area serves.
    CGRect contentArea_{0, 0, 100, 100};

    bool aspectRatioLockEnabled_ = false;
    /// Straightening keeps such a zoom for as long as the image still covers the box.
    bool isManuallyZoomed_ = false;
    bool forceFixedRatio_ = false;
    /// For the one check after a forced ratio was applied: cutting the image down to that ratio is not an edit.
    bool checkForForceFixedRatioFlag_ = false;

    CropViewPendingWork pending_{*this,
                                 {.motion = [this] { stopMotion(); },
                                  .handleDrag = [this] { releaseHandle(); },
                                  .sizeChange = [this] { settleNewSize(); }}};
};

} // namespace fendral
