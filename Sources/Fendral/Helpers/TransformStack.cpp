/*
 * Keeps the recorded edits in one list, where a push writes at `top` and a pop only moves `top`
 * back.
 */
#include "Fendral/Helpers/TransformStack.h"

#include <algorithm>

namespace fendral {

namespace {

std::shared_ptr<TransformStack> sharedStack;

} // namespace

TransformStack& TransformStack::shared() {
    if (!sharedStack)
        sharedStack = std::make_shared<TransformStack>();
    return *sharedStack;
}

// A reference from `shared()` dangles after this unless something else still owns the old stack.
void TransformStack::setShared(std::shared_ptr<TransformStack> stack) {
    sharedStack = std::move(stack);
}

void TransformStack::pushTransformRecord(std::shared_ptr<TransformRecord> record) {
    auto& records = transformAdjustmentsStack;
    const int count = static_cast<int>(records.size());
    top = std::clamp(top, 0, count);
    // After three pushes and one pop `top` is 2, so the next push overwrites the third record
    // instead of growing the list.
    if (top < count)
        records[top] = std::move(record);
    else
        records.push_back(std::move(record));
    ++top;
}

void TransformStack::popTransformStack() {
    // An undo manager may still hold steps from before a reset.
    top = std::max(top - 1, 0);
}

void TransformStack::reset() {
    transformAdjustmentsStack.clear();
    top = 0;
}

} // namespace fendral
