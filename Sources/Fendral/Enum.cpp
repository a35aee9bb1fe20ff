/*
 * Holds the checked conversions and the hash for the option types. The conversions return none for
 * input outside their range, so callers have to handle that case. The hash follows the equality of
 * `CropShapeType`: shapes that compare equal hash alike.
 */
#include "Fendral/Enum.h"

namespace fendral {

// `Rect` and `Square` need their own overloads, since the generic one reads a `maskOnly` that they
// lack.
bool CropShapeType::isMaskOnly() const {
    return std::visit(Overloaded{
                          [](Rect) { return false; },
                          [](Square) { return false; },
                          [](const auto& shape) { return shape.maskOnly; },
                      },
                      value);
}

std::optional<CropViewAuxiliaryIndicatorHandleType> handleTypeFromRawValue(int number) {
    using enum CropViewAuxiliaryIndicatorHandleType;
    // Relies on the enumerators running without gaps from `none` (0) to `left` (8): 8 converts,
    // while -1 and 9 do not.
    if (number < rawValue(none) || number > rawValue(left))
        return std::nullopt;
    return static_cast<CropViewAuxiliaryIndicatorHandleType>(number);
}

std::optional<AutoLayoutPriorityType> autoLayoutPriorityTypeFromRawValue(float priority) {
    for (const auto type : {AutoLayoutPriorityType::high, AutoLayoutPriorityType::low}) {
        // Exact comparison works because 10000 and 1 are both represented exactly as a float.
        if (rawValue(type) == priority)
            return type;
    }
    return std::nullopt;
}

std::optional<RatioItemType> RatioItemType::make(std::string nameH, double ratioH, std::string nameV, double ratioV) {
    // Written as a negation so that NaN is refused as well; it would slip through a test for `<=
    // 0`.
    if (!(ratioH > 0 && ratioV > 0))
        return std::nullopt;
    return RatioItemType(std::move(nameH), ratioH, std::move(nameV), ratioV);
}

} // namespace fendral

std::size_t std::hash<fendral::CropShapeType>::operator()(const fendral::CropShapeType& shape) const {
    using Shape = fendral::CropShapeType;

    // Starting from the index separates shapes without numbers of their own, such as `Circle` and
    // `Heart`. A new field that takes part in equality should be combined below, or shapes that
    // differ only in it will collide.
    std::size_t result = shape.value.index();
    // Multiplying before adding makes the order count, so a path's points hash differently, as a
    // rule, when rearranged.
    const auto combine = [&](double number) { result = result * 31 + std::hash<double>{}(number); };
    std::visit(fendral::Overloaded{
                   [&](const Shape::RoundedRect& rect) { combine(rect.radiusToShortSide); },
                   [&](const Shape::Polygon& polygon) {
                       combine(polygon.sides);
                       combine(polygon.offset);
                   },
                   [&](const Shape::Path& path) {
                       for (const fendral::CGPoint point : path.points) {
                           combine(point.x);
                           combine(point.y);
                       }
                   },
                   [](const auto&) {},
               },
               shape.value);
    combine(shape.isMaskOnly());
    return result;
}
