// Which view takes a touch, handle drags, and the workbench's pans and zooms.

#include "Fendral/CropView/CropView.h"

#include "Fendral/CropView/CropAuxiliaryIndicatorView.h"
#include "Fendral/Helpers/GeometryHelper.h"

namespace fendral {

UIView* CropView::hitTest(CGPoint point) {
    const bool takesHandle = !cropViewConfig.disableCropBoxDeformation && isHitGridOverlayView(point);
    // An attached control starts right at the box, but a pointer that is on a handle as drawn means that handle.
    constexpr CGFloat outset = CropAuxiliaryIndicatorView::handleThickness;
    if (takesHandle && attachedRotationControl() && viewModel->cropBoxFrame().insetBy(-outset, -outset).contains(point))
        return this;

    if (rotationControlView_) {
        const CGPoint pointInControl = convertTo(point, *rotationControlView_);
        if (rotationControlView_->bounds().contains(pointInControl))
            return rotationControlView_->getTouchTarget(pointInControl);
    }
    if (takesHandle)
        return this;
    return bounds().contains(point) ? cropWorkbenchView.get() : nullptr;
}

bool CropView::isHitGridOverlayView(CGPoint point) const {
    const CGRect box = viewModel->cropBoxFrame();
    const CGFloat reach = cropViewConfig.cropBoxHotAreaUnit() / 2;
    return box.insetBy(-reach, -reach).contains(point) && !box.insetBy(reach, reach).contains(point);
}

bool CropView::gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const {
    return dynamic_cast<const UIPanGestureRecognizer*>(&recognizer) == nullptr;
}

// Dragging a handle

void CropView::touchesBegan(const Touches& touches) {
    const auto guard = pending_.hold();
    UIView::touchesBegan(touches);
    if (touches.size() != 1)
        return;

    // Only a single touch is this view's own, and it begins an operation.
    const auto operation = pending_.enter();
    beginResize();

    // The rotation control, and any view inside it, passes its touches on to here.
    const UITouch& touch = touches.front();
    if (const auto view = touch.view.lock();
        view && rotationControlView_ && view->isDescendantOf(*rotationControlView_))
        return;

    pending_.beginHandleDrag(touch.id);
    viewModel->prepareForCrop(touch.location(*this));
}

void CropView::touchesMoved(const Touches& touches) {
    const auto guard = pending_.hold();
    UIView::touchesMoved(touches);
    if (touches.size() == 1 && isHandleTouch(touches.front()))
        updateCropBoxFrame(touches.front().location(*this));
}

void CropView::touchesEnded(const Touches& touches) {
    const auto guard = pending_.hold();
    UIView::touchesEnded(touches);
    endHandleDragIfAmong(touches);
}

void CropView::touchesCancelled(const Touches& touches) {
    const auto guard = pending_.hold();
    UIView::touchesCancelled(touches);
    endHandleDragIfAmong(touches);
}

void CropView::endHandleDragIfAmong(const Touches& touches) {
    if (std::ranges::any_of(touches, [this](const UITouch& touch) { return isHandleTouch(touch); }))
        pending_.endHandleDrag();
}

void CropView::releaseHandle() {
    if (!viewModel->needCrop())
        return endResize();

    cropAuxiliaryIndicatorView->handleEdgeUntouched();
    // A dragged corner rounds both sides to whole points, which would change the ratio a little with every drag.
    if (aspectRatioLockEnabled_)
        viewModel->setCropBoxFrame(
            GeometryHelper::getInscribeRect(viewModel->cropBoxFrame(), viewModel->cropBoxOriginFrame));
    adjustUIForNewCrop(contentArea_, /*animation=*/true, /*zoom=*/true, [this] { endResize(); });
}

void CropView::beginResize() {
    pending_.resizeBeginReported();
    report(&CropViewDelegate::cropViewDidBeginResize);
}

void CropView::endResize() {
    report(&CropViewDelegate::cropViewDidEndResize);
    viewModel->setBetweenOperationStatus();
}

// Panning and zooming

void CropView::beginTouchingImage() {
    pending_.finishEdits();
    viewModel->setTouchImageStatus();
}

void CropView::beginMovingImage(void (CropViewDelegate::*event)(CropViewProtocol&)) {
    pending_.finishEdits();
    report(event);
    // The delegate may have ended the gesture.
    if (cropWorkbenchView->isMoving())
        viewModel->setTouchImageStatus();
}

/// A touch can end or be taken over, and one gesture end, while the image moves on; the last of them brings the view to
/// rest.
void CropView::endTouchingImage() {
    if (viewModel->viewStatus() == CropViewStatus::TouchImage{} && !pending_.isDragging() &&
        !cropWorkbenchView->isMoving())
        viewModel->setBetweenOperationStatus();
}

void CropView::scrollViewWillBeginDragging(UIScrollView&) {
    beginMovingImage(&CropViewDelegate::cropViewDidBeginCrop);
}

void CropView::scrollViewWillBeginZooming(UIScrollView&, UIView*) {
    beginMovingImage(&CropViewDelegate::cropViewDidBeginResize);
}

void CropView::scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) {
    if (!willDecelerate)
        endTouchingImage();
}

void CropView::scrollViewDidEndDecelerating(UIScrollView&) {
    endTouchingImage();
}

void CropView::scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat) {
    report(&CropViewDelegate::cropViewDidEndResize);
    makeSureImageContainsCropOverlay();
    isManuallyZoomed_ = true;
    endTouchingImage();
}

} // namespace fendral
