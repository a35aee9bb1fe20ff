#pragma once

#include "Fendral/Enum.h"
#include "Platform/Graphics/CGAffineTransform.h"

namespace fendral {

struct GeometryHelper {
    /// The largest rectangle with the proportions of `insideRect` that fits `outsideRect`, centred in it.
    static CGRect getInscribeRect(const CGRect& outsideRect, const CGRect& insideRect);

    /// The handle under `point`. Handles lie in a band of width `hotAreaUnit` inside `touchRect`; corners win.
    static CropViewAuxiliaryIndicatorHandleType getCropEdge(CGPoint point, const CGRect& touchRect,
                                                            CGFloat hotAreaUnit);

    /// The horizontal scale factor.
    static double scale(const CGAffineTransform& transform) { return std::hypot(transform.a, transform.c); }
};

} // namespace fendral
