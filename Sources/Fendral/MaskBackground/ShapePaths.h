#pragma once

// The outlines of the crop shapes, shared by the opening on screen and the cut of the output.

#include "Fendral/Enum.h"
#include "Platform/Graphics/UIBezierPath.h"

namespace fendral {

/// The shape inscribed in `rect`. Empty for a path or polygon that has too few corners, or ones that are not finite.
UIBezierPath outline(const CropShapeType& shape, const CGRect& rect);

/// Stretched where `rect` is not square, just as the opening on screen is.
UIBezierPath heartIn(const CGRect& rect);

/// The closed polygon through points that run from 0 to 1 along each side of `rect`. Empty unless there are at least
/// three, all finite.
UIBezierPath pathThrough(const std::vector<CGPoint>& normalizedPoints, const CGRect& rect);

/// The corners of these two shapes, for `pathThrough`. A polygon with fewer than three sides has none.
std::vector<CGPoint> normalizedPoints(const CropShapeType::Diamond& diamond);
std::vector<CGPoint> normalizedPoints(const CropShapeType::Polygon& polygon);

/// The corners of a regular polygon, clockwise on screen, and then the first one again. That lies `offset` degrees
/// counterclockwise from the right.
std::vector<CGPoint> polygonPointArray(int sides, CGFloat originX, CGFloat originY, CGFloat radius, CGFloat offset);

} // namespace fendral
