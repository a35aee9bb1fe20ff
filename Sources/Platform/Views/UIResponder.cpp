#include "Platform/Views/UIResponder.h"

namespace fendral {

void UIResponder::touchesBegan(const Touches& touches) {
    if (UIResponder* next = nextResponder())
        next->touchesBegan(touches);
}

void UIResponder::touchesMoved(const Touches& touches) {
    if (UIResponder* next = nextResponder())
        next->touchesMoved(touches);
}

void UIResponder::touchesEnded(const Touches& touches) {
    if (UIResponder* next = nextResponder())
        next->touchesEnded(touches);
}

void UIResponder::touchesCancelled(const Touches& touches) {
    if (UIResponder* next = nextResponder())
        next->touchesCancelled(touches);
}

} // namespace fendral
