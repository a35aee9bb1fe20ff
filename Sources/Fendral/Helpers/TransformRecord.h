#pragma once

#include "Platform/Foundation/Object.h"

#include <any>
#include <map>
#include <string>

namespace fendral {

/// The key under which a record's values hold their `Transformation`.
inline constexpr char kCurrentTransformState[] = "CurrentTransformState";

/// One edit that can be undone and redone. Made with `std::make_shared`.
///
/// Its operations do nothing while the shared `TransformStack` has no delegate, or when the values that they would
/// restore hold no `Transformation`.
class TransformRecord : public Object {
public:
    using Values = std::map<std::string, std::any>;

    TransformRecord(std::string actionName, Values previousValues, Values currentValues);

    /// Has the delegate restore the values that `useCurrent` chooses.
    virtual void updateTransformState();
    /// Pushes the record and registers its undo step. A redo first restores the current values.
    virtual void addAdjustmentToStack(bool redo = false);
    /// Restores the previous values, pops the record and registers its redo step.
    virtual void removeAdjustmentFromStack();

    std::string actionName;
    bool useCurrent = true;
    const Values previousValues;
    Values currentValues;

private:
    const std::any* stateInUse() const;
};

} // namespace fendral
