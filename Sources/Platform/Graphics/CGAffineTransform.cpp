/*
 * Composes, inverts and applies affine maps. Singular or overflowing results are caught by one
 * finiteness check after the arithmetic, not by a tolerance beforehand.
 */
#include "Platform/Graphics/CGAffineTransform.h"

namespace fendral {

CGAffineTransform CGAffineTransform::rotation(CGFloat angle) {
    const CGFloat cosine = std::cos(angle);
    const CGFloat sine = std::sin(angle);
    return {cosine, sine, -sine, cosine, 0, 0};
}

CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& next) const {
    // The translation is a point that the next transform maps in full, while the other four
    // numbers multiply as matrices.
    const CGPoint origin = next.apply(CGPoint{tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

std::optional<CGAffineTransform> CGAffineTransform::inverted() const {
    const CGFloat det = determinant();
    // A zero determinant makes these quotients infinite or NaN, which the check below turns into
    // none.
    const CGAffineTransform inverse{
        d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    if (!std::isfinite(det) || !inverse.isFinite())
        return std::nullopt;
    return inverse;
}

bool CGAffineTransform::isFinite() const {
    return CGPoint{a, b}.isFinite() && CGPoint{c, d}.isFinite() && CGPoint{tx, ty}.isFinite();
}

CGRect CGAffineTransform::apply(const CGRect& rect) const {
    // Measured from the sides rather than between mapped corners, so that a mere shift keeps the size exactly.
    const CGPoint across{a * rect.size.width, b * rect.size.width};
    const CGPoint down{c * rect.size.height, d * rect.size.height};
    const CGPoint origin = apply(rect.origin);
    // Sides that point backwards pull the origin with them: a quarter turn of a 4 by 2 rectangle
    // at zero gives across (0, 4) and down (-2, 0), so the box starts at (-2, 0) and measures 2 by
    // 4.
    return {origin.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            origin.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

} // namespace fendral
