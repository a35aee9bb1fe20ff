#pragma once

#include "Platform/Foundation/Object.h"

#include <functional>
#include <optional>

namespace fendral {

/// What the crop view has begun and not yet finished, and who ends it. Each part ends by itself; the next operation
/// ends the first four, in this order, before it begins (`enter`), and a gesture of the image or of the rotation
/// control ends the second to the fourth (`finishEdits`).
///
/// 1. Motion: the image coasts or is touched, or a rotation control coasts. Its gesture ends it. The workbench and the
///    control know of it, so it is not kept here.
/// 2. A handle drag (`beginHandleDrag`): its touch ends or is cancelled (`endHandleDrag`).
/// 3. The completions of re-fits and quarter turns (`postpone`): the latest of their animations ends.
/// 4. A change of size (`enterSizeChange`): the latest of its animations ends (`endOfSizeChange`).
/// 5. A resize that the owner has heard begin (`resizeBeginReported`): the view comes to rest (`cameToRest`).
/// 6. A reset (`whileResetting`): it returns.
///
/// Whatever ends may report, and in a report the owner may begin something new, which is then pending in its turn.
class CropViewPendingWork {
public:
    /// The crop view's own steps that end the parts. Each runs after its part is forgotten here.
    struct Endings {
        std::function<void()> motion;
        std::function<void()> handleDrag;
        std::function<void()> sizeChange;
    };

    /// Held for the whole of a call into the crop view: a report may make the owner let go of the view. An animation's
    /// completion that holds a copy keeps the view until it has run.
    class [[nodiscard]] Guard {
    private:
        friend class CropViewPendingWork;
        explicit Guard(std::shared_ptr<Object> view) : view_(std::move(view)) {}

        std::shared_ptr<Object> view_;
    };

    /// `view` owns this, and the endings are its own.
    CropViewPendingWork(Object& view, Endings endings);

    /// For an operation, which must begin from what the user sees: ends all that is pending.
    Guard enter();
    /// Ends nothing: for a step of what is pending, such as a touch of the drag or a layout while the size changes, and
    /// for a report.
    Guard hold();
    /// Ends all but the motion: for a gesture of the image or of the rotation control, which is that motion.
    void finishEdits();
    /// Whether a drag, a completion or a change of size is yet to bring the view to rest.
    bool willBringToRest() const { return handleTouch_.has_value() || postponed_.has_value() || isChangingSize(); }

    // A handle drag

    bool isDragging() const { return handleTouch_.has_value(); }
    bool isDraggedBy(int touchID) const { return handleTouch_ == touchID; }
    /// The drag begins after the owner has heard that a resize begins, and the owner may have begun something in that
    /// report. The drag takes the status over until its touch ends, so that ends first.
    void beginHandleDrag(int touchID);
    void endHandleDrag();

    // Completions

    /// Keeps `completion` until the returned function is called or the next operation begins, whichever comes first.
    /// Of the functions handed out, only the latest acts. It does nothing once the view has gone, and keeps the view
    /// alive while it runs.
    [[nodiscard]] std::function<void()> postpone(std::function<void()> completion);

    // A change of size

    bool isChangingSize() const { return sizeChange_.has_value(); }
    /// Begins a change of size, as an operation, unless one is under way: changes that follow each other closely are
    /// one, which ends with the last. Empty for such a follower.
    [[nodiscard]] std::optional<Guard> enterSizeChange();
    void endSizeChange();
    /// For the end of the latest animation of the change. Of lifetimes, the same holds as for `postpone`.
    [[nodiscard]] std::function<void()> endOfSizeChange();

    // A resize that the owner has heard begin. A turn of the rotation control must not report it twice.

    bool hasReportedResizeBegin() const { return hasReportedResizeBegin_; }
    void resizeBeginReported() { hasReportedResizeBegin_ = true; }
    void cameToRest() { hasReportedResizeBegin_ = false; }

    // A reset. It reports only its outcome, itself, and holds back all other reports until it returns.

    bool isResetting() const { return isResetting_; }
    void whileResetting(const std::function<void()>& reset);

private:
    /// Each function that is handed out to end a part carries one. Only the one that the part last handed out acts.
    using Ticket = unsigned;

    struct Postponed {
        /// The oldest first.
        std::function<void()> completions;
        Ticket latest = 0;
    };

    void finish();
    void runCompletions();
    Ticket nextTicket() { return ++lastTicket_; }

    const Weak<Object> view_;
    const Endings endings_;
    std::optional<int> handleTouch_;
    std::optional<Postponed> postponed_;
    /// Present while the size changes.
    std::optional<Ticket> sizeChange_;
    Ticket lastTicket_ = 0;
    bool hasReportedResizeBegin_ = false;
    bool isResetting_ = false;
};

} // namespace fendral
