#include "Platform/Layers/Animation.h"

#include <QEasingCurve>
#include <utility>

namespace fendral {
namespace {

std::optional<AnimationTiming> runningBlock;

/// Each entry moved on by `remaining` times the difference between the same entries of `from` and `to`.
CGAffineTransform lagEntries(const CGAffineTransform& shown, const CGAffineTransform& from, const CGAffineTransform& to,
                             CGFloat remaining) {
    CGAffineTransform result;
    for (const auto entry : {&CGAffineTransform::a, &CGAffineTransform::b, &CGAffineTransform::c, &CGAffineTransform::d,
                             &CGAffineTransform::tx, &CGAffineTransform::ty})
        result.*entry = lagBehind(shown.*entry, from.*entry, to.*entry, remaining);
    return result;
}

bool onlyScales(const CGAffineTransform& t) {
    return t.b == 0 && t.c == 0 && t.a >= 0 && t.d >= 0 && (t.a != 1 || t.d != 1);
}

} // namespace

std::optional<AnimationTiming> AnimationTiming::current() {
    return runningBlock;
}

void AnimationTiming::run(std::optional<TimeInterval> duration, const std::function<void()>& changes) {
    struct Scope {
        std::optional<AnimationTiming> outer = runningBlock;
        ~Scope() { runningBlock = outer; }
    } scope;

    runningBlock.reset();
    if (duration > 0)
        runningBlock = {scope.outer ? scope.outer->start : Clock::now(), *duration};
    changes();
}

CGFloat AnimationTiming::remaining(TimeInterval now) const {
    static const QEasingCurve easing(QEasingCurve::InOutSine);
    return 1 - easing.valueForProgress((now - start) / duration);
}

CGFloat lagBehind(CGFloat shown, CGFloat from, CGFloat to, CGFloat remaining) {
    return shown + (from - to) * remaining;
}

CGPoint lagBehind(CGPoint shown, CGPoint from, CGPoint to, CGFloat remaining) {
    return shown + (from - to) * remaining;
}

CGRect lagBehind(const CGRect& shown, const CGRect& from, const CGRect& to, CGFloat remaining) {
    return {lagBehind(shown.origin, from.origin, to.origin, remaining),
            {lagBehind(shown.size.width, from.size.width, to.size.width, remaining),
             lagBehind(shown.size.height, from.size.height, to.size.height, remaining)}};
}

UIColor lagBehind(UIColor shown, UIColor from, UIColor to, CGFloat remaining) {
    return {lagBehind(shown.r, from.r, to.r, remaining), lagBehind(shown.g, from.g, to.g, remaining),
            lagBehind(shown.b, from.b, to.b, remaining), lagBehind(shown.alpha, from.alpha, to.alpha, remaining)};
}

CGAffineTransform lagBehind(const CGAffineTransform& shown, const CGAffineTransform& from, const CGAffineTransform& to,
                            CGFloat remaining) {
    // Scales add up like positions and sizes do, so that a zoom stays in step with the offset that goes with it.
    const auto undo = to.inverted();
    if (!undo || onlyScales(from) || onlyScales(to))
        return lagEntries(shown, from, to, remaining);

    // Anything else is a step from the new transform back to the old one, split into a turn and the rest. For a
    // mirroring the rest is all there is, and on its way to nothing it passes through zero width.
    const CGAffineTransform back = undo->concatenating(from);
    const CGFloat turn = back.determinant() > 0 ? std::atan2(back.b - back.c, back.a + back.d) : 0;
    const CGAffineTransform rest = back.rotated(-turn);
    return shown.concatenating(lagEntries({}, rest, {}, remaining).rotated(turn * remaining));
}

} // namespace fendral
