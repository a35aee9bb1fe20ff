#pragma once

#include "Platform/Graphics/CGAffineTransform.h"

#include <vector>

namespace fendral {

/// An outline of straight and curved segments, with the way it is filled and stroked. A segment with a non-finite
/// coordinate is left out.
class UIBezierPath {
public:
    struct Element {
        enum class Kind { move, line, curve, close };

        Kind kind = Kind::close;
        CGPoint point{};
        CGPoint control1{};
        CGPoint control2{};
    };

    static UIBezierPath rect(const CGRect& rect);
    /// Starts at the middle of the right side and runs clockwise.
    static UIBezierPath ovalIn(const CGRect& rect);
    /// The radius is limited to half the shorter side.
    static UIBezierPath roundedRect(const CGRect& rect, CGFloat cornerRadius);

    void moveTo(CGPoint point);
    void addLineTo(CGPoint point);
    void addCurveTo(CGPoint point, CGPoint control1, CGPoint control2);
    /// A clockwise arc runs through growing angles. A line joins it to the current point, if there is one.
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void close();
    void append(const UIBezierPath& other);
    void apply(const CGAffineTransform& transform);

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }

    /// The first `fraction` of the outline's length.
    UIBezierPath trimmed(CGFloat fraction) const;

    CGFloat lineWidth = 1;
    /// Round caps and joins, in place of flat caps and mitred joins.
    bool hasRoundStrokes = false;
    bool usesEvenOddFillRule = false;

private:
    std::vector<Element> elements_;
};

} // namespace fendral
