// The crop view's life, its statuses and reports, and its rotation control.

#include "Fendral/CropView/CropView.h"

#include "Fendral/Extensions/UIViewExtensions.h"
#include "Fendral/Global.h"
#include "Fendral/Helpers/Orientation.h"
#include "Fendral/Protocols/RotationDialProtocol.h"

namespace fendral {
namespace {

/// The nearest whole number, if only rounding can have led away from it.
CGFloat withoutRoundingError(CGFloat value) {
    // The tolerance is 1e-9: 0.9999999999 becomes 1, while 0.999 stays as it is.
    return std::abs(value - std::round(value)) < 1e-9 ? std::round(value) : value;
}

CGPoint withoutRoundingError(CGPoint point) {
    return {withoutRoundingError(point.x), withoutRoundingError(point.y)};
}

Angle clampAngle(const Angle& angle) {
    constexpr CGFloat errorMargin = 1e-10;
    // The margin is taken off in degrees, before the conversion, so an angle at the very limit
    // comes out 1e-10 degrees inside it.
    const auto limit = Angle::fromDegrees(Constants::rotationDegreeLimit - errorMargin);
    return std::clamp(angle, -limit, limit);
}

// Goes down the whole tree, because removing a layer's animations leaves those of its sublayers
// running.
void removeAnimationsIn(UIView& view) {
    view.layer().removeAllAnimations();
    for (const auto& subview : view.subviews())
        removeAnimationsIn(*subview);
}

} // namespace

CropView::CropView(UIImage image, CropViewConfig config, std::shared_ptr<CropViewModelProtocol> model,
                   std::shared_ptr<CropAuxiliaryIndicatorViewProtocol> indicatorView,
                   std::shared_ptr<ImageContainerProtocol> container,
                   std::shared_ptr<CropWorkbenchViewProtocol> workbenchView,
                   std::shared_ptr<CropMaskViewManagerProtocol> maskViewManager)
    : cropViewConfig(std::move(config)), viewModel(std::move(model)),
      cropAuxiliaryIndicatorView(std::move(indicatorView)), imageContainer(std::move(container)),
      cropWorkbenchView(std::move(workbenchView)), cropMaskViewManager(std::move(maskViewManager)),
      image_(std::move(image)) {
    if (const auto& color = cropViewConfig.backgroundColor())
        setBackgroundColor(*color);

    // Both handlers are in place before the initial status is set, so that `render` can receive it
    // and add the workbench and the indicator. There is no delegate yet, so the check made on that
    // way reports to nobody.
    viewModel->statusChanged = weakly([this](const CropViewStatus& status) { render(status); });
    viewModel->cropBoxFrameChanged = weakly([this](const CGRect& frame) { handleCropBoxFrameChange(frame); });
    viewModel->setInitialStatus();
}

CropView::~CropView() {
    print("CropView deinit.");
}

void CropView::setDelegate(Weak<CropViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    // A new delegate has missed the earlier checks, so it is told the present state now rather
    // than at the next change.
    checkImageStatusChanged();
}

void CropView::setRotationControlView(std::shared_ptr<RotationControlViewProtocol> control) {
    rotationControlView_ = std::move(control);
    if (attachedRotationControl())
        addSubview(rotationControlView_);
}

// What is pending

void CropView::finishPendingOperations() {
    // Entering is all that happens here; the guard is given up again at the closing brace.
    const auto operation = pending_.enter();
}

// `pending_` calls this as its `motion` callback. The control is given the degrees that the view
// model already holds, so stopping it asks for no new angle.
void CropView::stopMotion() {
    // A control that coasts stops when it is given an angle.
    if (viewModel->viewStatus() == CropViewStatus::Rotating{})
        updateRotationControlValue();
    cropWorkbenchView->stopMoving();
    endTouchingImage();
}

void CropView::skipAnimations() {
    for (const auto& subview : subviews()) {
        // A spinning activity indicator is passed over, or it would stand still while a crop is
        // under way. Until the first asynchronous crop there is none, and the animations of every
        // subview go.
        if (!activityIndicator_ || subview.get() != &activityIndicator_->view())
            removeAnimationsIn(*subview);
    }
}

// Statuses and reports

void CropView::report(void (CropViewDelegate::*event)(CropViewProtocol&)) {
    // On its way a reset passes through states without a crop box. It reports its outcome itself.
    if (const auto receiver = delegate_.lock(); receiver && !pending_.isResetting()) {
        // The locked pointer keeps the delegate alive during the call, and the hold lasts until
        // the call returns, so whatever the delegate calls on this view runs while it is in force.
        const auto guard = pending_.hold();
        ((*receiver).*event)(*this);
    }
}

void CropView::render(const CropViewStatus& status) {
    auto& overlay = *cropAuxiliaryIndicatorView;
    const auto showGrid = [&](GridLineNumberType type) {
        overlay.gridLineNumberType = type;
        overlay.setGridHidden(false);
    };
    const auto dim = [&] { cropMaskViewManager->showDimmingBackground(/*animated=*/true); };

    // Each status starts with a visible overlay; the quarter turn alone hides it again, until the
    // next status comes.
    overlay.setHidden(false);
    // The visitor needs a case for each kind of status, so a new kind without one does not
    // compile.
    std::visit(Overloaded{
                   [&](CropViewStatus::Initial) { initialRender(); },
                   [&](CropViewStatus::Rotating) { rotateCropWorkbenchView(); },
                   [&](CropViewStatus::Degree90Rotating) {
                       cropMaskViewManager->showVisualEffectBackground(/*animated=*/true);
                       overlay.setHidden(true);
                       // A control hidden here or by a handle drag stays hidden until
                       // `BetweenOperation` shows it again.
                       toggleRotationControlViewIsNeeded(/*isHidden=*/true);
                   },
                   [&](CropViewStatus::TouchImage) {
                       dim();
                       showGrid(GridLineNumberType::crop);
                   },
                   [&](CropViewStatus::TouchCropboxHandle touch) {
                       overlay.handleIndicatorHandleTouched(touch.tappedEdge);
                       toggleRotationControlViewIsNeeded(/*isHidden=*/true);
                       dim();
                   },
                   [&](CropViewStatus::TouchRotationBoard) {
                       showGrid(GridLineNumberType::rotate);
                       dim();
                   },
                   [&](CropViewStatus::BetweenOperation) {
                       // `pending_` hears of the rest first, so that it is already noted when the
                       // check at the end calls the delegate.
                       pending_.cameToRest();
                       overlay.handleEdgeUntouched();
                       toggleRotationControlViewIsNeeded(/*isHidden=*/false);
                       // The box may have moved or changed shape while the control was hidden, so
                       // the control is placed against it anew.
                       adaptRotationControlViewToCropBoxIfNeeded();
                       cropMaskViewManager->showVisualEffectBackground(/*animated=*/true);
                       checkImageStatusChanged();
                   },
               },
               status.value);
}

void CropView::initialRender() {
    // The order of adding sets the depth: the indicator has to lie above the workbench.
    setupCropWorkbenchView();
    setupCropAuxiliaryIndicatorView();
    checkImageStatusChanged();
}

void CropView::setupCropWorkbenchView() {
    // The view owns the workbench, so a handler that held the view strongly would close a cycle
    // and neither would be released.
    cropWorkbenchView->onTouchesBegan = weakly([this] { beginTouchingImage(); });
    cropWorkbenchView->onTouchesEnded = weakly([this] { endTouchingImage(); });
    cropWorkbenchView->onTouchesCancelled = weakly([this] { endTouchingImage(); });
    cropWorkbenchView->delegate = this;
    addSubview(cropWorkbenchView);

    if (cropViewConfig.minimumZoomScale() > 1)
        cropWorkbenchView->setZoomScale(cropViewConfig.minimumZoomScale());
}

void CropView::setupCropAuxiliaryIndicatorView() {
    // The indicator lies above the image and would otherwise be able to take the touches meant for
    // it.
    cropAuxiliaryIndicatorView->isUserInteractionEnabled = false;
    cropAuxiliaryIndicatorView->setGridHidden(true);
    addSubview(cropAuxiliaryIndicatorView);
}

void CropView::handleCropBoxFrameChange(const CGRect& frame) {
    cropAuxiliaryIndicatorView->setFrame(frame);
    // The mask gets width over height, 1.5 for a box of 300 by 200. A box without height gets 1,
    // which avoids a division by zero.
    cropMaskViewManager->adaptMaskTo(frame, frame.height() != 0 ? frame.width() / frame.height() : 1);
}

// Sends one of the two reports at each check, also when the answer is the same as before, so a
// delegate must bear repeats.
void CropView::checkImageStatusChanged() {
    report(imageStatusChanged() ? &CropViewDelegate::cropViewDidBecomeResettable
                                : &CropViewDelegate::cropViewDidBecomeUnResettable);
}

bool CropView::imageStatusChanged() {
    // The flag is read and cleared in one step, before the early return below, so it serves one
    // check only. Without a forced ratio the exchange is not reached and the flag keeps its value.
    const bool hasJustForcedRatio = forceFixedRatio_ && std::exchange(checkForForceFixedRatioFlag_, false);
    if (getTotalRadians() != 0 || viewModel->horizontallyFlip || viewModel->verticallyFlip)
        return true;
    // A forced ratio has just cut the image, so its corners would count as an edit. Only the zoom
    // is asked: 1.0000000001 passes for 1, 1.2 is a change.
    if (hasJustForcedRatio)
        return withoutRoundingError(cropWorkbenchView->zoomScale()) != 1;
    // An uncropped image spans (0, 0) to (1, 1). A box over its right half starts at (0.5, 0) and
    // so counts as a change.
    return !isTheSamePoint(getImageLeftTopAnchorPoint(), {0, 0}) ||
           !isTheSamePoint(getImageRightBottomAnchorPoint(), {1, 1});
}

CGPoint CropView::getImageLeftTopAnchorPoint() const {
    return withoutRoundingError(imageContainer->getCropRegion(viewModel->cropBoxFrame(), *this).topLeft);
}

CGPoint CropView::getImageRightBottomAnchorPoint() const {
    return withoutRoundingError(imageContainer->getCropRegion(viewModel->cropBoxFrame(), *this).bottomRight);
}

// Reads both corners from the present layout, so it must run before the geometry changes, not
// after.
void CropView::saveAnchorPoints() {
    viewModel->cropLeftTopOnImage = getImageLeftTopAnchorPoint();
    viewModel->cropRightBottomOnImage = getImageRightBottomAnchorPoint();
}

// The rotation control

RotationControlViewProtocol* CropView::attachedRotationControl() const {
    return rotationControlView_ && rotationControlView_->isAttachedToCropView ? rotationControlView_.get() : nullptr;
}

// Measures by the shorter side, so the length survives a turn of the device: 400 by 800 and 800 by
// 400 both give 200 at a ratio of 0.5. The caller must have made sure that there is a control.
CGSize CropView::rotationControlSize() const {
    const CGFloat boardLength = std::min(bounds().width(), bounds().height());
    return {boardLength * rotationControlView_->getLengthRatio(), cropViewConfig.rotationControlViewHeight};
}

void CropView::setupRotationDialIfNeeded() {
    // This copy keeps the control alive to the end, even if something called from here replaces
    // the member.
    const auto control = rotationControlView_;
    if (!control)
        return;

    // A control may report the angle that it is reset to, which is not the image's.
    control->didUpdateRotationValue = [](const Angle&) {};
    control->reset();
    control->isUserInteractionEnabled = true;
    control->didUpdateRotationValue = weakly([this](const Angle& angle) { handleRotationControlValue(angle); });
    control->didFinishRotation = weakly([this] { handleRotationControlFinish(); });

    if (control->isAttachedToCropView) {
        rotationControlSetupSize_ = rotationControlSize();
        control->setupUI({{}, rotationControlSetupSize_});
    }
    // Only a dial has a centre to turn about. The indicator is a subview, so its centre is in this
    // view's coordinates, which the second argument says.
    if (auto* dial = dynamic_cast<RotationDialProtocol*>(control.get()))
        dial->setRotationCenter(cropAuxiliaryIndicatorView->center(), *this);
    updateRotationControlValue();
    // Comes after `setupUI`, since this status places an attached control by the height of its
    // bounds.
    viewModel->setBetweenOperationStatus();
    bringSelfToFront(*control);
}

void CropView::handleRotationControlValue(const Angle& angle) {
    // A NaN would pass through the clamp unchanged, because every comparison with it is false, and
    // would reach the view model.
    if (!std::isfinite(angle.radians()))
        return;

    const Angle clamped = clampAngle(angle);
    cropWorkbenchView->stopMoving();
    pending_.finishEdits();
    // No touch reaches this view from a control that scrolls, or from a screen reader.
    if (!pending_.hasReportedResizeBegin())
        beginResize();
    // Two statuses in a row: the first brings the rotation grid and the dimming, the second turns
    // the workbench.
    viewModel->setTouchRotationBoardStatus();
    viewModel->setRotatingStatus(clamped);
}

void CropView::handleRotationControlFinish() {
    // This report goes out before the return to rest, whose own check may report again.
    if (!viewModel->needCrop())
        report(&CropViewDelegate::cropViewDidEndResize);
    // Something else may have begun since the control last moved, and comes to rest in its own time.
    if (!pending_.willBringToRest() && !cropWorkbenchView->isMoving())
        viewModel->setBetweenOperationStatus();
}

void CropView::updateRotationControlValue() {
    // A detached control is kept in step as well; hiding and placing concern attached ones only.
    if (rotationControlView_)
        rotationControlView_->updateRotationValue(Angle::fromDegrees(viewModel->degrees));
}

void CropView::toggleRotationControlViewIsNeeded(bool isHidden) {
    if (auto* control = attachedRotationControl())
        control->setHidden(isHidden);
}

void CropView::adaptRotationControlViewToCropBoxIfNeeded() {
    auto* control = attachedRotationControl();
    if (!control)
        return;

    const CGRect box = viewModel->cropBoxFrame();
    // The bounds are untouched by the transform set below, so this is half the control's own
    // height in any orientation.
    const CGFloat halfHeight = control->bounds().height() / 2;
    // Turns from the upright position, not from the last one, so repeated calls do not add up.
    const auto place = [&](CGFloat degrees, CGPoint center) {
        control->setTransform(CGAffineTransform::rotation(degreesToRadians(degrees)));
        control->setCenter(center);
    };
    // The control touches the box from outside. With a box from y 100 to 500 and a control 60
    // high, the centre lies at y 530 and its top edge at 500. In landscape the turned control
    // stands beside the box instead. If no case applies, it stays where it was.
    if (Orientation::treatAsPortrait())
        place(0, {box.midX(), box.maxY() + halfHeight});
    else if (Orientation::isLandscapeLeft())
        place(-90, {box.maxX() + halfHeight, box.midY()});
    else if (Orientation::isLandscapeRight())
        place(90, {box.minX() - halfHeight, box.midY()});
    control->handleDeviceRotation();
}

} // namespace fendral
