#pragma once

#include "Fendral/Helpers/TransformRecord.h"
#include "Fendral/Protocols/TransformDelegate.h"

#include <vector>

namespace fendral {

/// The edits that a host has recorded. All crop screens share one stack. Main thread only.
class TransformStack {
public:
    static TransformStack& shared();
    /// Null brings a new, empty stack.
    static void setShared(std::shared_ptr<TransformStack> stack);

    virtual ~TransformStack() = default;

    /// Puts the record at `top`, in place of the one that is there.
    virtual void pushTransformRecord(std::shared_ptr<TransformRecord> record);
    /// Lowers `top`; the record stays in the list.
    virtual void popTransformStack();
    virtual void reset();

    Weak<TransformDelegate> sharedTransformDelegate;
    std::vector<std::shared_ptr<TransformRecord>> transformAdjustmentsStack;
    /// One past the last record that is done.
    int top = 0;
};

} // namespace fendral
