#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fendral {

/// Keeps the steps that take edits back and bring them again. Each registration is a step of its own.
class UndoManager {
public:
    /// A step that is registered during `undo` becomes a redo step, and any other an undo step. One that is registered
    /// outside both `undo` and `redo` discards the redo steps.
    void registerUndo(std::function<void()> step);
    /// Names the step that was registered last.
    void setActionName(std::string name);

    bool canUndo() const { return !undoSteps_.empty(); }
    bool canRedo() const { return !redoSteps_.empty(); }
    /// Empty when there is no such step.
    std::string undoActionName() const { return canUndo() ? undoSteps_.back().name : std::string(); }
    std::string redoActionName() const { return canRedo() ? redoSteps_.back().name : std::string(); }

    /// Both do nothing when there is no such step, and inside a running step.
    void undo() { runLast(undoSteps_, Activity::undoing); }
    void redo() { runLast(redoSteps_, Activity::redoing); }

private:
    enum class Activity { editing, undoing, redoing };

    struct Step {
        std::function<void()> run;
        std::string name;
    };

    std::vector<Step>& receivingSteps() { return activity_ == Activity::undoing ? redoSteps_ : undoSteps_; }
    void runLast(std::vector<Step>& steps, Activity activity);

    std::vector<Step> undoSteps_;
    std::vector<Step> redoSteps_;
    Activity activity_ = Activity::editing;
};

} // namespace fendral
