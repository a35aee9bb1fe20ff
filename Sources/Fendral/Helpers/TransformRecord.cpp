/*
 * One undoable change, holding the values before and after it. Adding it pushes it on the shared
 * `TransformStack` and registers its removal as the undo; removing it pops the stack and registers
 * the adding as the redo, so the two methods keep handing over to each other. Without a delegate
 * or a usable state neither touches the stack or the undo manager.
 */
#include "Fendral/Helpers/TransformRecord.h"

#include "Fendral/CropData.h"
#include "Fendral/Helpers/TransformStack.h"

namespace fendral {

namespace {

std::shared_ptr<TransformDelegate> sharedDelegate() {
    return TransformStack::shared().sharedTransformDelegate.lock();
}

} // namespace

TransformRecord::TransformRecord(std::string actionName, Values previousValues, Values currentValues)
    : actionName(std::move(actionName)), previousValues(std::move(previousValues)),
      currentValues(std::move(currentValues)) {}

void TransformRecord::updateTransformState() {
    const auto delegate = sharedDelegate();
    if (const std::any* state = stateInUse(); delegate && state)
        delegate->transformState(*state);
}

void TransformRecord::addAdjustmentToStack(bool redo) {
    // Must be set before `stateInUse` is asked, since it selects the current or previous values.
    useCurrent = true;
    const auto delegate = sharedDelegate();
    if (!delegate || !stateInUse())
        return;

    const auto self = shared(this);
    // Only a redo sends the state to the delegate; a first adding just records it.
    if (redo)
        updateTransformState();
    TransformStack::shared().pushTransformRecord(self);
    delegate->undoManager().registerUndo([self] { self->removeAdjustmentFromStack(); });
    delegate->undoManager().setActionName(actionName);
}

void TransformRecord::removeAdjustmentFromStack() {
    useCurrent = false;
    const auto delegate = sharedDelegate();
    if (!delegate || !stateInUse())
        return;

    const auto self = shared(this);
    updateTransformState();
    TransformStack::shared().popTransformStack();
    // Registered while an undo runs, this lands on the undo manager's redo side. The closure's
    // shared pointer keeps the record alive after it leaves the stack.
    delegate->undoManager().registerUndo([self] { self->addAdjustmentToStack(/*redo=*/true); });
    delegate->undoManager().setActionName(actionName);
}

const std::any* TransformRecord::stateInUse() const {
    const Values& values = useCurrent ? currentValues : previousValues;
    const auto entry = values.find(kCurrentTransformState);
    // An entry that is not a `Transformation` counts as missing.
    return entry != values.end() && std::any_cast<Transformation>(&entry->second) ? &entry->second : nullptr;
}

} // namespace fendral
