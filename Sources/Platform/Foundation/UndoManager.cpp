/*
 * Files each registered step by what is running at the time: a step that registers its inverse
 * while it runs thereby moves the edit to the opposite stack.
 */
#include "Platform/Foundation/UndoManager.h"

namespace fendral {

void UndoManager::registerUndo(std::function<void()> step) {
    // A step registers during a redo too, and the remaining redo steps must survive that.
    if (activity_ == Activity::editing)
        redoSteps_.clear();
    receivingSteps().push_back({std::move(step), {}});
}

void UndoManager::setActionName(std::string name) {
    if (auto& steps = receivingSteps(); !steps.empty())
        steps.back().name = std::move(name);
}

void UndoManager::runLast(std::vector<Step>& steps, Activity activity) {
    if (steps.empty() || activity_ != Activity::editing)
        return;
    const Step step = std::move(steps.back());
    steps.pop_back();
    activity_ = activity;
    step.run();
    activity_ = Activity::editing;
}

} // namespace fendral
