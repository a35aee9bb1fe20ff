/*
 * Draws a small set of named symbols in white, as square images at the main screen's scale.
 * UIImage::systemNamed() finds the drawing function for a name and hands it a Pen, which sets the
 * stroke width, moves the origin to the middle and snaps points to pixels. The functions give only
 * coordinates from the middle, x to the right and y downwards. Nothing is cached here, so each
 * call draws the image afresh.
 */
#include "Platform/Graphics/UIGraphicsImageRenderer.h"
#include "Platform/Graphics/UIScreen.h"

#include <map>
#include <numbers>

namespace fendral {

namespace {

constexpr CGFloat symbolSide = 24;
constexpr CGFloat pi = std::numbers::pi;

/// Draws in the symbols' one style. Coordinates count from the middle of the symbol, and are moved to where a level or
/// upright stroke covers whole pixels.
class Pen {
public:
    Pen(CGContext& context, CGFloat scale) : context_(context), scale_(scale) {
        // The width is cut down to whole pixels, but is at least one: scale 1 gives 1 pixel, scale
        // 2 gives 3 and scale 3 gives 4.
        const int strokePixels = std::max(1, static_cast<int>(1.5 * scale));
        // Curves that are a single pixel wide look fainter than straight lines.
        lineWidth_ = std::max<CGFloat>(strokePixels, 1.3) / scale;
        // A stroke of odd width is sharp when centred on a pixel, and one of even width when
        // centred on a pixel border. So the origin is at 11.5 for scale 1, 11.75 for scale 2 and
        // 12 for scale 3.
        const CGFloat middle = (std::floor(symbolSide / 2 * scale) - strokePixels % 2 * 0.5) / scale;
        context.translateBy(middle, middle);
    }

    void mirror() { context_.scaleBy(-1, 1); }
    // Half a turn about the middle, applied to what is drawn afterwards; a second call undoes it.
    void turnOver() { context_.scaleBy(-1, -1); }

    void line(std::initializer_list<CGPoint> points) { stroke(through(points)); }

    void polygon(std::initializer_list<CGPoint> points, bool isFilled) {
        UIBezierPath path = through(points);
        path.close();
        stroke(path);
        if (isFilled)
            context_.fill(path, UIColor::white());
    }

    void box(CGPoint topLeft, CGPoint bottomRight) {
        // Both corners are snapped before the size is taken, so that all four sides lie on the
        // pixel grid.
        const CGPoint extent = snapped(bottomRight) - snapped(topLeft);
        stroke(UIBezierPath::roundedRect({snapped(topLeft), {extent.x, extent.y}}, 2.5));
    }

    /// Clockwise from `start` to `end`, in degrees.
    void arc(CGPoint center, CGFloat radius, CGFloat start, CGFloat end) {
        UIBezierPath path;
        path.addArc(snapped(center), snapped(radius), start * pi / 180, end * pi / 180, true);
        stroke(path);
    }

    /// Leaves `from` upright and arrives at `to` level, round one corner.
    void bend(CGPoint from, CGPoint to, CGFloat radius) {
        from = snapped(from);
        to = snapped(to);
        const CGPoint corner{from.x, to.y};
        // The two vectors lead from the corner towards each end, whichever way the bend goes. From
        // (8, 1) to (-2, -7) with radius 7, the corner is (8, -7) and the curve runs from (8, 0)
        // to (1, -7). The radius must not exceed either distance, or the straight parts would
        // double back.
        const CGPoint back{0, std::copysign(radius, from.y - to.y)};
        const CGPoint ahead{std::copysign(radius, to.x - from.x), 0};
        UIBezierPath path;
        path.moveTo(from);
        path.addLineTo(corner + back);
        // Control points at 0.45 of the radius from the corner come close to a quarter circle.
        path.addCurveTo(corner + ahead, corner + back * 0.45, corner + ahead * 0.45);
        path.addLineTo(to);
        stroke(path);
    }

    /// Points to the left.
    void arrowhead(CGPoint tip, CGFloat length) {
        tip = snapped(tip);
        length = snapped(length);
        line({tip + CGPoint{length, -length}, tip, tip + CGPoint{length, length}});
    }

    void sparkle(CGPoint center, CGFloat radius) {
        center = snapped(center);
        CGPoint ray{radius, 0};
        UIBezierPath path;
        path.moveTo(center + ray);
        for (int side = 0; side < 4; ++side) {
            // A quarter turn of the ray. For radius 5, the first curve goes from (5, 0) to (0, 5)
            // with control points (1.5, 0.75) and (0.75, 1.5), so near the middle that the sides
            // bend inwards. Four turns bring the path back to its start.
            const CGPoint next{-ray.y, ray.x};
            path.addCurveTo(center + next, center + ray * 0.3 + next * 0.15, center + next * 0.3 + ray * 0.15);
            ray = next;
        }
        context_.fill(path, UIColor::white());
    }

private:
    // At scale 1.5, a coordinate of 7 is 10.5 pixels, rounds to 11 and comes back as about 7.33.
    CGFloat snapped(CGFloat value) const { return std::round(value * scale_) / scale_; }
    CGPoint snapped(CGPoint point) const { return {snapped(point.x), snapped(point.y)}; }

    UIBezierPath through(std::initializer_list<CGPoint> points) const {
        UIBezierPath path;
        for (const CGPoint point : points) {
            if (path.isEmpty())
                path.moveTo(snapped(point));
            else
                path.addLineTo(snapped(point));
        }
        return path;
    }

    // The path is taken by value, so the stroke settings do not reach the caller's path, which
    // polygon() goes on to fill.
    void stroke(UIBezierPath path) {
        path.lineWidth = lineWidth_;
        path.hasRoundStrokes = true;
        context_.stroke(path, UIColor::white());
    }

    CGContext& context_;
    CGFloat scale_;
    CGFloat lineWidth_;
};

void drawRotateLeft(Pen& pen) {
    pen.box({-9, -1}, {2, 10});
    pen.bend({8, 1}, {-2, -7}, 7);
    pen.arrowhead({-2, -7}, 3);
}

void drawRotateRight(Pen& pen) {
    // Must come before the drawing, as it affects only what follows.
    pen.mirror();
    drawRotateLeft(pen);
}

void drawAspectRatio(Pen& pen) {
    pen.box({-10, -8}, {10, 8});
    pen.line({{-6, 0}, {-6, -4}, {-2, -4}});
    pen.line({{6, 0}, {6, 4}, {2, 4}});
}

void drawCirclingArrows(Pen& pen) {
    for (int half = 0; half < 2; ++half) {
        // Each arc spans 143 degrees, and the half turn puts the second at 10 to 153, which leaves
        // two gaps of 37 degrees. The second turnOver() restores the pen.
        pen.arc({0, 0}, 9, 190, 333);
        pen.line({{3, -4}, {8, -4}, {8, -9}});
        pen.turnOver();
    }
}

void drawFlip(Pen& pen) {
    pen.line({{0, -9}, {0, 9}});
    pen.polygon({{-4, -6}, {-4, 6}, {-10, 6}}, /*isFilled=*/true);
    pen.polygon({{4, -6}, {4, 6}, {10, 6}}, /*isFilled=*/false);
}

/// A spirit level with a sparkle.
void drawAutomaticLevel(Pen& pen) {
    // The 290 degrees leave the upper right open, where the sparkle goes.
    pen.arc({0, 2}, 7, -15, 275);
    pen.line({{-10, 2}, {10, 2}});
    pen.sparkle({6, -6}, 5);
}

void drawCheckmark(Pen& pen) {
    pen.line({{-8, 1}, {-3, 7}, {8, -7}});
}

void drawCropRotate(Pen& pen) {
    pen.line({{-7, -6}, {-7, 7}, {6, 7}});
    pen.line({{-10, -3}, {3, -3}, {3, 10}});
    pen.bend({10, 0}, {2, -8}, 5);
    pen.arrowhead({2, -8}, 2);
}

void drawCross(Pen& pen) {
    pen.line({{-7, -7}, {7, 7}});
    pen.line({{7, -7}, {-7, 7}});
}

} // namespace

std::optional<UIImage> UIImage::systemNamed(const std::string& name) {
    static const std::map<std::string, void (*)(Pen&)> symbols{
        {"arrow.2.circlepath", drawCirclingArrows},
        {"aspectratio", drawAspectRatio},
        {"camera.metering.none", drawAutomaticLevel},
        {"checkmark", drawCheckmark},
        {"crop.rotate", drawCropRotate},
        {"flip.horizontal", drawFlip},
        {"rotate.left", drawRotateLeft},
        {"rotate.right", drawRotateRight},
        {"xmark", drawCross},
    };
    // Names must match exactly; an unknown one gives no image.
    const auto symbol = symbols.find(name);
    if (symbol == symbols.end())
        return std::nullopt;

    const CGFloat scale = UIScreen::main().scale;
    return UIGraphicsImageRenderer({symbolSide, symbolSide}, {.scale = scale}).image([&](CGContext& context) {
        // The pen needs the same scale as the renderer, or its snapping would miss the real
        // pixels.
        Pen pen(context, scale);
        symbol->second(pen);
    });
}

} // namespace fendral
