/*
 * Turns a bare object pointer into a `shared_ptr`, owning where possible.
 */
#include "Platform/Foundation/Object.h"

namespace fendral {

std::shared_ptr<Object> Object::retain() {
    const std::weak_ptr<Object> self = weak_from_this();
    const std::weak_ptr<Object> unowned;
    // An expired `weak_ptr` still differs in ownership order from one never set, which tells
    // destruction from construction.
    if (self.owner_before(unowned) || unowned.owner_before(self))
        return self.lock();
    return {std::shared_ptr<Object>(), this};
}

} // namespace fendral
