#pragma once

// One step of a handle drag. The deltas count from where the drag began, and `cropBoxFrame` goes in as the box of the
// last step and comes out as the result.

#include "Fendral/Enum.h"

namespace fendral {

/// Moves each dragged edge by itself. A step that would turn the box inside out changes nothing.
struct CropBoxFreeAspectFrameUpdater {
    CropViewAuxiliaryIndicatorHandleType tappedEdge;
    CGRect contentFrame;
    CGRect cropOriginFrame;
    CGRect cropBoxFrame;
    /// The least ratio of the short side to the long one.
    CGFloat minimumAspectRatio = 0;

    void updateCropBoxFrame(CGFloat xDelta, CGFloat yDelta);
};

/// Keeps the ratio of `cropOriginFrame`, though a corner rounds both sides up to whole points. The result is not
/// checked: its size may be negative.
struct CropBoxLockedAspectFrameUpdater {
    CropViewAuxiliaryIndicatorHandleType tappedEdge;
    CGRect contentFrame;
    CGRect cropOriginFrame;
    CGRect cropBoxFrame;

    void updateCropBoxFrame(CGFloat xDelta, CGFloat yDelta);
};

} // namespace fendral
