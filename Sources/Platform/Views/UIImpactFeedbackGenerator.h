#pragma once

#include <functional>

namespace fendral {

/// A haptic tap. A desktop has no device for it, so only an observer notices.
struct UIImpactFeedbackGenerator {
    enum class FeedbackStyle { medium };

    void impactOccurred() const {
        if (observer)
            observer(style);
    }

    /// Hears of every impact. Main thread only.
    static inline std::function<void(FeedbackStyle)> observer;

    FeedbackStyle style = FeedbackStyle::medium;
};

} // namespace fendral
