#pragma once

#include "Platform/Foundation/Assert.h"

#include <concepts>
#include <memory>
#include <utility>

namespace fendral {

template <class T>
class Weak;

/// Base of views, layers and controllers, which are made with `std::make_shared` and never copied.
///
/// It adds what `std::weak_ptr` lacks: a non-owning reference that can already be taken in a constructor.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

protected:
    /// Wraps a callback that captures `this`: it keeps this object alive while it runs, and does nothing once the
    /// object has gone.
    template <class Callback>
    auto weakly(Callback callback);

private:
    template <class T>
    friend class Weak;

    /// Shares ownership where there is an owner, merely points during construction, and is null during destruction.
    std::shared_ptr<Object> retain();

    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

/// A reference that does not own its target and reads as null once the target has gone. Delegates are held this way.
///
/// Make it from `this` in any `Object`, or from a `std::shared_ptr` to anything that implements `T`.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}

    template <std::derived_from<Object> U>
    Weak(U* object) : target_(object), object_(object) {
        if (object_)
            lifetime_ = object_->lifetime_;
    }

    template <class U>
    Weak(const std::shared_ptr<U>& owner) : lifetime_(owner) {
        // `shared_from_this()` of a controller names only its base class.
        if constexpr (std::same_as<U, Object>)
            target_ = dynamic_cast<T*>(owner.get());
        else
            target_ = owner.get();
        FENDRAL_ASSERT(target_ || !owner, "the object does not implement this interface");
    }

    /// The target, kept alive for as long as the result is held; null when there is none.
    std::shared_ptr<T> lock() const {
        std::shared_ptr<const void> owner = lifetime_.lock();
        if (owner && object_)
            owner = object_->retain();
        return owner ? std::shared_ptr<T>(owner, target_) : nullptr;
    }

private:
    T* target_ = nullptr;
    Object* object_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

template <class Callback>
auto Object::weakly(Callback callback) {
    return [self = Weak<Object>(this), callback = std::move(callback)](auto&&... arguments) {
        if (const auto alive = self.lock())
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

/// An owning pointer to an object that is already owned by a `std::shared_ptr`: `shared(this)`.
template <std::derived_from<Object> T>
std::shared_ptr<T> shared(T* object) {
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

} // namespace fendral
