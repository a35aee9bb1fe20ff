/*
 * Finds the frame and arrow tip for a popover beside a source rectangle, inside a given area.
 * `find` tries the permitted arrow directions and keeps the largest frame that meets the minimum
 * size. Only the vertical case is worked out; the sideways ones swap x and y, use the same
 * calculation and swap the result back.
 */
#include "Platform/Controllers/PopoverPlacement.h"

namespace fendral {

namespace {

using Direction = UIPopoverArrowDirection;

CGPoint transposed(CGPoint point) {
    return {point.y, point.x};
}

CGSize transposed(CGSize size) {
    return {size.height, size.width};
}

CGRect transposed(const CGRect& rect) {
    return {transposed(rect.origin), transposed(rect.size)};
}

/// Unlike `std::clamp` it bears limits that cross.
CGFloat limited(CGFloat value, CGFloat low, CGFloat high) {
    // Where the limits cross, the low one wins: a value of 5 with low 10 and high 3 gives 10.
    return std::max(low, std::min(value, high));
}

std::optional<PopoverPlacement> placeVertically(bool isBelow, const CGRect& source, CGSize size, const CGRect& area) {
    constexpr CGFloat arrowLength = PopoverPlacement::arrowLength;
    constexpr CGFloat arrowMargin = PopoverPlacement::arrowMargin;

    const CGFloat tipY = limited(std::round(isBelow ? source.maxY() : source.minY()), area.minY(), area.maxY());
    const CGFloat room = (isBelow ? area.maxY() - tipY : tipY - area.minY()) - arrowLength;
    const CGFloat width = std::min(size.width, area.width());
    // The room is negative when less than the arrow's length is left; the height is then 0.
    const CGFloat height = limited(size.height, 0, room);
    const CGFloat x = limited(std::round(source.midX() - width / 2), area.minX(), area.maxX() - width);
    const CGFloat tipX = limited(source.midX(), x + arrowMargin, x + width - arrowMargin);
    // Near a side of the area the margins can push the tip off the source. The arrow would point
    // at something else, so this direction is given up.
    if (tipX < source.minX() || tipX > source.maxX())
        return std::nullopt;
    return PopoverPlacement{{x, isBelow ? tipY + arrowLength : tipY - arrowLength - height, width, height},
                            {tipX, tipY}};
}

std::optional<PopoverPlacement> place(Direction direction, const CGRect& source, CGSize size, const CGRect& area) {
    if (direction == Direction::up || direction == Direction::down)
        return placeVertically(direction == Direction::up, source, size, area);
    // An arrow that points left belongs to a popover on the right of the source, which counts as
    // below once x and y are swapped.
    const auto placement =
        placeVertically(direction == Direction::left, transposed(source), transposed(size), transposed(area));
    if (!placement)
        return std::nullopt;
    return PopoverPlacement{transposed(placement->frame), transposed(placement->arrowTip)};
}

CGFloat areaOf(const CGRect& rect) {
    return rect.width() * rect.height();
}

} // namespace

std::optional<PopoverPlacement> PopoverPlacement::find(const CGRect& source, Direction permitted, CGSize size,
                                                       CGSize minimumSize, const CGRect& area) {
    std::optional<PopoverPlacement> best;
    for (const Direction direction : {Direction::up, Direction::down, Direction::left, Direction::right}) {
        // The union equals `permitted` only if it already contains the direction.
        const auto placement =
            (permitted | direction) == permitted ? place(direction, source, size, area) : std::nullopt;
        if (!placement || placement->frame.width() < minimumSize.width ||
            placement->frame.height() < minimumSize.height)
            continue;
        // A tie keeps the earlier candidate, so the order of the list above is also the order of
        // preference.
        if (!best || areaOf(placement->frame) > areaOf(best->frame))
            best = placement;
    }
    return best;
}

} // namespace fendral
