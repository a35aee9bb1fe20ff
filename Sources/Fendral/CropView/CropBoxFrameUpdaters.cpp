/*
 * Works out the crop box for one step of a handle drag, with a free or a fixed ratio. New sizes
 * are computed from the box as it was when the drag began, so rounding does not add up from step
 * to step. A left or top handle also moves the origin by what the size lost or gained, which holds
 * the opposite edge in place.
 */
#include "Fendral/CropView/CropBoxFrameUpdaters.h"

#include <map>

namespace fendral {
namespace {

using Handle = CropViewAuxiliaryIndicatorHandleType;

/// What a drag means for one handle.
struct OverlayEdgeType {
    // The free updater adds these to the sides, while the locked one subtracts them, so the signs
    // in the two tables are opposite.
    CGFloat xDelta = 0;
    CGFloat yDelta = 0;
};

using TappedEdgeCropFrameUpdateRule = std::map<Handle, OverlayEdgeType>;

bool isAmong(Handle handle, std::initializer_list<Handle> handles) {
    return std::ranges::find(handles, handle) != handles.end();
}

} // namespace

void CropBoxFreeAspectFrameUpdater::updateCropBoxFrame(CGFloat xDelta, CGFloat yDelta) {
    using enum CropViewAuxiliaryIndicatorHandleType;
    TappedEdgeCropFrameUpdateRule growth{
        {left, {-xDelta, 0}},
        {right, {xDelta, 0}},
        {top, {0, -yDelta}},
        {bottom, {0, yDelta}},
        {topLeft, {-xDelta, -yDelta}},
        {topRight, {xDelta, -yDelta}},
        {bottomLeft, {-xDelta, yDelta}},
        {bottomRight, {xDelta, yDelta}},
    };
    // For a handle that is not in the table, such as none, operator[] inserts a zero entry and the
    // starting size stays. This is also why the map is not const.
    const CGFloat width = cropOriginFrame.width() + growth[tappedEdge].xDelta;
    const CGFloat height = cropOriginFrame.height() + growth[tappedEdge].yDelta;

    const auto [shortSide, longSide] = std::minmax(width, height);
    // Testing the long side first avoids a division by zero. Narrowing a box of 100 by 80 by 120
    // gives a width of -20 and a ratio of -0.25, which is below a minimum of 0, so the box of the
    // last step stands.
    if (!(longSide > 0 && shortSide / longSide >= minimumAspectRatio))
        return;

    if (isAmong(tappedEdge, {topLeft, top, topRight}))
        cropBoxFrame.origin.y = cropOriginFrame.minY() + yDelta;
    // With x 100 and width 200, dragging the left edge by 30 gives x 130 and width 170, so the
    // right edge stays at 300.
    if (isAmong(tappedEdge, {topLeft, left, bottomLeft}))
        cropBoxFrame.origin.x = cropOriginFrame.minX() + xDelta;
    if (!isAmong(tappedEdge, {none, top, bottom}))
        cropBoxFrame.size.width = width;
    if (!isAmong(tappedEdge, {none, left, right}))
        cropBoxFrame.size.height = height;
}

void CropBoxLockedAspectFrameUpdater::updateCropBoxFrame(CGFloat xDelta, CGFloat yDelta) {
    using enum CropViewAuxiliaryIndicatorHandleType;
    const CGRect& start = cropOriginFrame;
    // The starting box must have a width and a height above 0, since both serve as divisors here
    // or below.
    const CGFloat aspectRatio = start.size.width / start.size.height;
    auto& [origin, size] = cropBoxFrame;

    if (isAmong(tappedEdge, {left, right})) {
        size.width = start.width() + (tappedEdge == left ? -xDelta : xDelta);
        size.height = size.width / aspectRatio;
        // The other side grows evenly about its middle: 200 by 100 widened by 40 becomes 240 by
        // 120, and y moves up by 10.
        origin.y = start.midY() - size.height / 2;
    } else if (isAmong(tappedEdge, {top, bottom})) {
        size.height = start.height() + (tappedEdge == top ? -yDelta : yDelta);
        size.width = size.height * aspectRatio;
        origin.x = start.midX() - size.width / 2;
    } else if (tappedEdge != none) {
        const TappedEdgeCropFrameUpdateRule shrinkage{
            {topLeft, {xDelta, yDelta}},
            {topRight, {-xDelta, yDelta}},
            {bottomLeft, {xDelta, -yDelta}},
            {bottomRight, {-xDelta, -yDelta}},
        };
        // The lookup throws for a handle without an entry, so a new kind of handle needs its own
        // row or branch.
        const OverlayEdgeType delta = shrinkage.at(tappedEdge);
        // Averages the scales that the two sides ask for. Dragging the bottom right of 200 by 100
        // by 50 each way gives 1.25 and 1.5, so 1.375, and the size is 275 by 137.5, rounded up to
        // 138.
        const CGFloat scale = ((1 - delta.xDelta / start.width()) + (1 - delta.yDelta / start.height())) * 0.5;
        size = {std::ceil(start.width() * scale), std::ceil(start.height() * scale)};
    }

    // The side opposite the handle stays.
    if (isAmong(tappedEdge, {topLeft, left, bottomLeft}))
        origin.x = start.minX() + (start.width() - size.width);
    // Has to come after the size is final; with the size before rounding, the opposite edge would
    // shift by up to a point.
    if (isAmong(tappedEdge, {topLeft, top, topRight}))
        origin.y = start.minY() + (start.height() - size.height);
}

} // namespace fendral
