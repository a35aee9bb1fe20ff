#pragma once

#include "Platform/Foundation/UndoManager.h"

#include <any>

namespace fendral {

/// A host that offers undo and redo through the `TransformStack`.
class TransformDelegate {
public:
    virtual ~TransformDelegate() = default;

    /// Where the records register their steps.
    virtual UndoManager& undoManager() = 0;

    // For the host's own controls; the library calls none of these six.
    virtual bool isUndoEnabled() = 0;
    virtual bool isRedoEnabled() = 0;
    virtual bool isUndoing() = 0;
    virtual bool isRedoing() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

    /// `state` holds the `Transformation` to hand to the crop screen's `didSelectTransform`.
    virtual void transformState(const std::any& state) = 0;
};

} // namespace fendral
