#pragma once

#include "Platform/Views/UITouch.h"

namespace fendral {

/// Receives touches. Each default passes them on to the next responder.
class UIResponder : public Object {
public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);
};

} // namespace fendral
