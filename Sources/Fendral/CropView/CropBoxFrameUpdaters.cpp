#include "Fendral/CropView/CropBoxFrameUpdaters.h"

namespace fendral {
namespace {

/// The way a handle faces on each axis: -1 for left or top, 1 for right or bottom, 0 where it moves no edge.
CGVector outwardDirection(CropViewAuxiliaryIndicatorHandleType handle) {
    using enum CropViewAuxiliaryIndicatorHandleType;
    switch (handle) {
    case none: break;
    case topLeft: return {-1, -1};
    case top: return {0, -1};
    case topRight: return {1, -1};
    case right: return {1, 0};
    case bottomRight: return {1, 1};
    case bottom: return {0, 1};
    case bottomLeft: return {-1, 1};
    case left: return {-1, 0};
    }
    return {};
}

} // namespace

void CropBoxFreeAspectFrameUpdater::updateCropBoxFrame(CGFloat xDelta, CGFloat yDelta) {
    const CGVector outward = outwardDirection(tappedEdge);
    const CGFloat width = cropOriginFrame.width() + outward.dx * xDelta;
    const CGFloat height = cropOriginFrame.height() + outward.dy * yDelta;

    const auto [shortSide, longSide] = std::minmax(width, height);
    if (!(longSide > 0 && shortSide / longSide >= minimumAspectRatio))
        return;

    if (outward.dx != 0)
        cropBoxFrame.size.width = width;
    if (outward.dy != 0)
        cropBoxFrame.size.height = height;
    if (outward.dx < 0)
        cropBoxFrame.origin.x = cropOriginFrame.minX() + xDelta;
    if (outward.dy < 0)
        cropBoxFrame.origin.y = cropOriginFrame.minY() + yDelta;
}

void CropBoxLockedAspectFrameUpdater::updateCropBoxFrame(CGFloat xDelta, CGFloat yDelta) {
    if (tappedEdge == CropViewAuxiliaryIndicatorHandleType::none)
        return;

    const CGVector outward = outwardDirection(tappedEdge);
    const CGSize start = cropOriginFrame.size;
    const CGFloat aspectRatio = start.width / start.height;
    CGSize size{start.width + outward.dx * xDelta, start.height + outward.dy * yDelta};

    if (outward.dy == 0) {
        size.height = size.width / aspectRatio;
    } else if (outward.dx == 0) {
        size.width = size.height * aspectRatio;
    } else {
        const CGFloat scale = (size.width / start.width + size.height / start.height) / 2;
        size = {std::ceil(start.width * scale), std::ceil(start.height * scale)};
    }

    // The side opposite the handle stays; an axis without a dragged edge keeps its middle.
    cropBoxFrame = {cropOriginFrame.minX() + (start.width - size.width) * (1 - outward.dx) / 2,
                    cropOriginFrame.minY() + (start.height - size.height) * (1 - outward.dy) / 2, size.width,
                    size.height};
}

} // namespace fendral
