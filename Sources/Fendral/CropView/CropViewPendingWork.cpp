// What the crop view has begun and not yet finished, and the order in which it ends.

#include "Fendral/CropView/CropViewPendingWork.h"

namespace fendral {

CropViewPendingWork::CropViewPendingWork(Object& view, Endings endings) : view_(&view), endings_(std::move(endings)) {}

CropViewPendingWork::Guard CropViewPendingWork::enter() {
    Guard guard = hold();
    finish();
    return guard;
}

CropViewPendingWork::Guard CropViewPendingWork::hold() {
    return Guard(view_.lock());
}

void CropViewPendingWork::finish() {
    endings_.motion();
    finishEdits();
}

void CropViewPendingWork::finishEdits() {
    // A drag that changed the box ends with a re-fit, whose completion is postponed.
    if (handleTouch_)
        endHandleDrag();
    runCompletions();
    if (sizeChange_)
        endSizeChange();
}

// A handle drag

void CropViewPendingWork::beginHandleDrag(int touchID) {
    finish();
    handleTouch_ = touchID;
}

void CropViewPendingWork::endHandleDrag() {
    handleTouch_.reset();
    endings_.handleDrag();
}

// Completions

std::function<void()> CropViewPendingWork::postpone(std::function<void()> completion) {
    // A completion that begins another operation leaves one behind; it must not be lost.
    auto earlier = postponed_ ? std::move(postponed_->completions) : nullptr;
    postponed_ = Postponed{.completions =
                               [earlier = std::move(earlier), completion = std::move(completion)] {
                                   if (earlier)
                                       earlier();
                                   completion();
                               },
                           .latest = nextTicket()};
    return [this, view = view_, ticket = postponed_->latest] {
        if (const auto alive = view.lock(); alive && postponed_ && postponed_->latest == ticket)
            runCompletions();
    };
}

void CropViewPendingWork::runCompletions() {
    if (const auto postponed = std::exchange(postponed_, std::nullopt))
        postponed->completions();
}

// A change of size

std::optional<CropViewPendingWork::Guard> CropViewPendingWork::enterSizeChange() {
    if (sizeChange_) {
        sizeChange_ = nextTicket();
        return std::nullopt;
    }
    Guard operation = enter();
    sizeChange_ = nextTicket();
    return operation;
}

void CropViewPendingWork::endSizeChange() {
    sizeChange_.reset();
    endings_.sizeChange();
}

std::function<void()> CropViewPendingWork::endOfSizeChange() {
    return [this, view = view_, ticket = sizeChange_] {
        if (const auto alive = view.lock(); alive && ticket && sizeChange_ == ticket)
            endSizeChange();
    };
}

// A reset

void CropViewPendingWork::whileResetting(const std::function<void()>& reset) {
    isResetting_ = true;
    reset();
    isResetting_ = false;
}

} // namespace fendral
