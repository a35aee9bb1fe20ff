#pragma once

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/CGAffineTransform.h"
#include "Platform/Graphics/UIColor.h"

#include <functional>
#include <optional>
#include <vector>

namespace fendral {

/// When an animation runs. It eases in and out.
struct AnimationTiming {
    /// The timing of the innermost animation block that is running, if any.
    static std::optional<AnimationTiming> current();

    /// Runs `changes` as an animation block; without a duration, its changes are not animated.
    static void run(std::optional<TimeInterval> duration, const std::function<void()>& changes);

    /// 1 at the start, falling to 0 at the end.
    CGFloat remaining(TimeInterval now) const;
    bool isOver(TimeInterval now) const { return now >= start + duration; }

    TimeInterval start = 0;
    TimeInterval duration = 0;

    bool operator==(const AnimationTiming&) const = default;
};

/// Adds to `shown` the share `remaining` of the difference between `from` and `to`.
CGFloat lagBehind(CGFloat shown, CGFloat from, CGFloat to, CGFloat remaining);
CGPoint lagBehind(CGPoint shown, CGPoint from, CGPoint to, CGFloat remaining);
CGRect lagBehind(const CGRect& shown, const CGRect& from, const CGRect& to, CGFloat remaining);
UIColor lagBehind(UIColor shown, UIColor from, UIColor to, CGFloat remaining);
/// A turn is drawn as a rotation, and a mirroring passes through zero width.
CGAffineTransform lagBehind(const CGAffineTransform& shown, const CGAffineTransform& from, const CGAffineTransform& to,
                            CGFloat remaining);

/// A property whose value changes at once while what is drawn may lag behind.
///
/// Animations add up, each a difference that dies away, so one that overtakes another never makes the picture jump.
template <class Value>
class Animatable {
public:
    Animatable(Value value = {}) : value_(value) {}

    const Value& value() const { return value_; }

    /// Answers whether the value changed. Inside an animation block the change is animated.
    bool set(const Value& value) {
        if (value == value_)
            return false;
        if (const auto timing = AnimationTiming::current()) {
            std::erase_if(changes_, [&](const Change& change) { return change.timing.isOver(timing->start); });
            if (changes_.empty() || changes_.back().timing != *timing || changes_.back().to != value_)
                changes_.push_back({value_, value, *timing});
            changes_.back().to = value;
        }
        value_ = value;
        return true;
    }

    Value presented(TimeInterval now) const {
        Value shown = value_;
        for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
            if (!change->timing.isOver(now))
                shown = lagBehind(shown, change->from, change->to, change->timing.remaining(now));
        }
        return shown;
    }

    bool isAnimating(TimeInterval now) const {
        return std::ranges::any_of(changes_, [&](const Change& change) { return !change.timing.isOver(now); });
    }

    void removeAnimations() { changes_.clear(); }

private:
    struct Change {
        Value from;
        Value to;
        AnimationTiming timing;
    };

    Value value_;
    std::vector<Change> changes_;
};

/// Moves a property of what a layer shows at constant speed, without changing the layer's own values.
struct CABasicAnimation {
    enum class KeyPath { transformRotationZ };

    KeyPath keyPath = KeyPath::transformRotationZ;
    CGFloat fromValue = 0;
    CGFloat toValue = 0;
    TimeInterval duration = 0.25;
    /// May be infinite.
    double repeatCount = 1;
};

} // namespace fendral
