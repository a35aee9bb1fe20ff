/*
 * Pure geometry for the crop box: fitting one rectangle's proportions into another, and finding
 * which handle a touch hits. Neither function keeps state.
 */
#include "Fendral/Helpers/GeometryHelper.h"

namespace fendral {

CGRect GeometryHelper::getInscribeRect(const CGRect& outsideRect, const CGRect& insideRect) {
    CGSize size{outsideRect.width(), outsideRect.height()};
    // The side that runs out first sets the scale. In 300 by 200, a square becomes 200 by 200,
    // while 400 by 100 is relatively wider and becomes 300 by 75.
    if (insideRect.width() / insideRect.height() < size.width / size.height)
        size.width = insideRect.width() * (size.height / insideRect.height());
    else
        size.height = insideRect.height() * (size.width / insideRect.width());
    return CGRect::centeredAt(outsideRect.mid(), size);
}

CropViewAuxiliaryIndicatorHandleType GeometryHelper::getCropEdge(CGPoint point, const CGRect& touchRect,
                                                                 CGFloat hotAreaUnit) {
    using enum CropViewAuxiliaryIndicatorHandleType;

    const CGFloat unit = hotAreaUnit;
    const CGFloat leftX = touchRect.minX();
    const CGFloat topY = touchRect.minY();
    const CGFloat rightX = touchRect.maxX() - unit;
    const CGFloat bottomY = touchRect.maxY() - unit;
    // The first match wins, so the corners must stay ahead of the edges, whose bands cover them.
    // With a unit of 20 in a box from 0 to 100, (10, 10) lies in `topLeft`, `top` and `left`.
    const std::pair<CropViewAuxiliaryIndicatorHandleType, CGRect> hotAreas[] = {
        {topLeft, {leftX, topY, unit, unit}},
        {topRight, {rightX, topY, unit, unit}},
        {bottomLeft, {leftX, bottomY, unit, unit}},
        {bottomRight, {rightX, bottomY, unit, unit}},
        {top, {leftX, topY, touchRect.width(), unit}},
        {left, {leftX, topY, unit, touchRect.height()}},
        {right, {rightX, topY, unit, touchRect.height()}},
        {bottom, {leftX, bottomY, touchRect.width(), unit}},
    };
    for (const auto& [handle, area] : hotAreas) {
        if (area.contains(point))
            return handle;
    }
    return none;
}

} // namespace fendral
