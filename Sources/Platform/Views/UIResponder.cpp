/*
 * Sends each touch event that a subclass leaves alone to the next responder, until one overrides
 * it or the chain ends. The call through the member pointer is virtual, so the next responder's
 * own override is what runs.
 */
#include "Platform/Views/UIResponder.h"

namespace fendral {
namespace {

void passOn(const UIResponder& responder, void (UIResponder::*event)(const Touches&), const Touches& touches) {
    if (UIResponder* next = responder.nextResponder())
        (next->*event)(touches);
}

} // namespace

void UIResponder::touchesBegan(const Touches& touches) {
    passOn(*this, &UIResponder::touchesBegan, touches);
}

void UIResponder::touchesMoved(const Touches& touches) {
    passOn(*this, &UIResponder::touchesMoved, touches);
}

void UIResponder::touchesEnded(const Touches& touches) {
    passOn(*this, &UIResponder::touchesEnded, touches);
}

void UIResponder::touchesCancelled(const Touches& touches) {
    passOn(*this, &UIResponder::touchesCancelled, touches);
}

} // namespace fendral
