#pragma once

#include "Fendral/Config.h"
#include "Fendral/Protocols/CropToolbarProtocol.h"
#include "Fendral/Protocols/CropViewControllerDelegate.h"
#include "Fendral/Protocols/CropViewProtocol.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

class FixedRatioManager;
class ImageAutoAdjustHelper;
class RatioPresenter;
class RatioSelector;
class UIStackView;

/// The crop screen: a crop view, a toolbar and, when configured, a row of ratios. `cropViewController` makes one, and
/// `setupCropViewController` completes one that the host has made. A host may derive from it, and may drive it from
/// controls of its own through the `CropToolbarDelegate` operations.
class CropViewController : public UIViewController, public CropToolbarDelegate, public CropViewDelegate {
public:
    /// A circle, a heart and a square lock the crop box to 1:1, whatever ratio is configured.
    explicit CropViewController(Config config = {});
    ~CropViewController() override;

    const Weak<CropViewControllerDelegate>& delegate() const { return delegate_; }
    virtual void setDelegate(Weak<CropViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    /// Both must be set before the view loads.
    const std::shared_ptr<CropViewProtocol>& cropView() const { return cropView_; }
    virtual void setCropView(std::shared_ptr<CropViewProtocol> cropView);
    std::shared_ptr<CropToolbarProtocol> cropToolbar;

    /// Read when the view loads.
    Config config;

    /// Crops as the toolbar's button does. The result goes to the delegate.
    void crop();
    /// Applies the current crop to another image, without telling the delegate.
    std::optional<UIImage> process(const UIImage& image);
    /// The size in pixels that a crop would have now.
    CGSize getExpectedCropImageSize();

    /// The state before the edit that is under way. Setting it marks that edit as the user's.
    const std::optional<Transformation>& previousTransformation() const { return previousTransformation_; }
    virtual void setPreviousTransformation(std::optional<Transformation> transformation);
    /// The state after an edit, while that is being reported. Setting it clears the mark.
    const std::optional<Transformation>& currentTransformation() const { return currentTransformation_; }
    virtual void setCurrentTransformation(std::optional<Transformation> transformation);
    bool isTransformationUserGenerated = false;

    /// Has the toolbar offer auto adjustment, if that is configured and the image has a tilted horizon.
    virtual void showImageAutoAdjustStatusIfNeeded();
    /// Lays the screen out for the interface orientation, and refits the crop view a moment later.
    virtual void handleViewWillTransition();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransition(CGSize size) override;
    bool prefersStatusBarHidden() const override { return true; }
    UIRectEdges preferredScreenEdgesDeferringSystemGestures() const override { return {.top = true, .bottom = true}; }

    void didSelectCancel(CropToolbarProtocol*) override;
    void didSelectCrop(CropToolbarProtocol*) override;
    void didSelectCounterClockwiseRotate(CropToolbarProtocol*) override;
    void didSelectClockwiseRotate(CropToolbarProtocol*) override;
    void didSelectReset(CropToolbarProtocol*) override;
    void didSelectSetRatio(CropToolbarProtocol*) override;
    void didSelectRatio(CropToolbarProtocol*, double ratio) override;
    void didSelectFreeRatio(CropToolbarProtocol*) override;
    void didSelectAlterCropper90Degree(CropToolbarProtocol*) override;
    void didSelectHorizontallyFlip(CropToolbarProtocol*) override;
    void didSelectVerticallyFlip(CropToolbarProtocol*) override;
    void didSelectAutoAdjust(CropToolbarProtocol*, bool isActive) override;
    void didSelectTransform(const Transformation& transformation, bool isUpdateRotationControlView = false) override;

    void cropViewDidBecomeResettable(CropViewProtocol& cropView) override;
    void cropViewDidBecomeUnResettable(CropViewProtocol& cropView) override;
    void cropViewDidBeginResize(CropViewProtocol& cropView) override;
    void cropViewDidEndResize(CropViewProtocol& cropView) override;
    void cropViewDidBeginCrop(CropViewProtocol& cropView) override;

private:
    // Layout
    void createCropToolbar();
    void initLayout();
    void updateLayout();
    void setStackViewAxis();
    void changeStackViewOrder();
    void applyPresets();

    // Editing
    void performEdit(const std::function<void()>& edit);
    void beginGesture();
    void storePreviousTransformation();
    void dropPreviousTransformation();
    void reportTransformation(const Transformation& current);
    void handleCancel();
    void handleRotate(RotateBy90DegreeType rotateType);
    void handleReset();
    void resetCropView();
    void handleAutoAdjust(bool isActive);
    void handleTransform(Transformation transformation, bool isUpdateRotationControlView);
    void handleCropOutput(const CropOutput& output);

    // Ratios
    void createRatioSelector();
    void updateRatioSelector();
    RatioType getRatioType() const;
    FixedRatioManager getFixedRatioManager() const;
    void setFixedRatio(double ratio, bool zoom = true);
    void resetRatioButton();
    bool isNeedToResetRatioButton() const;
    void handleSetRatio();

    Weak<CropViewControllerDelegate> delegate_;
    std::shared_ptr<CropViewProtocol> cropView_;
    std::unique_ptr<ImageAutoAdjustHelper> imageAdjustHelper_;
    std::shared_ptr<RatioPresenter> ratioPresenter_;
    std::shared_ptr<RatioSelector> ratioSelector_;
    std::shared_ptr<UIStackView> stackView_;
    std::shared_ptr<UIStackView> cropStackView_;

    bool initialLayout_ = false;
    /// A host's toolbar need take nothing but a ratio before it is built, yet the crop view reports its first state
    /// while it is set up.
    bool isToolbarBuilt_ = false;
    bool disableRotation_ = false;
    /// A gesture has begun, and the crop view has not come to rest since.
    bool isGestureUnderWay_ = false;

    std::optional<Transformation> previousTransformation_;
    std::optional<Transformation> currentTransformation_;
};

} // namespace fendral
