#pragma once

#include "Fendral/CropData.h"
#include "Platform/Foundation/Overloaded.h"
#include "Platform/Graphics/UIColor.h"

#include <string>
#include <variant>
#include <vector>

namespace fendral {

struct Constants {
    /// The largest straightening angle either way, in degrees.
    static constexpr CGFloat rotationDegreeLimit = 45;
};

/// The state that a crop view starts in.
struct PresetTransformationType {
    struct None {};
    struct PresetInfo {
        Transformation info;
    };
    struct PresetNormalizedInfo {
        /// The crop box, in fractions of the image's width and height.
        CGRect normalizedInfo;
    };

    PresetTransformationType(None none = {}) : value(none) {}
    PresetTransformationType(const PresetInfo& preset) : value(preset) {}
    PresetTransformationType(const PresetNormalizedInfo& preset) : value(preset) {}

    std::variant<None, PresetInfo, PresetNormalizedInfo> value;
};

/// Whether the crop box starts locked to a ratio, its width divided by its height.
struct PresetFixedRatioType {
    /// The user cannot choose another ratio.
    struct AlwaysUsingOnePresetFixedRatio {
        double ratio = 0;
    };
    /// The user may choose; the box starts free unless `defaultRatio` is above 0.
    struct CanUseMultiplePresetFixedRatio {
        double defaultRatio = 0;
    };

    PresetFixedRatioType(AlwaysUsingOnePresetFixedRatio preset) : value(preset) {}
    PresetFixedRatioType(CanUseMultiplePresetFixedRatio preset) : value(preset) {}

    std::variant<AlwaysUsingOnePresetFixedRatio, CanUseMultiplePresetFixedRatio> value;
};

/// The look of the area outside the crop box while nothing is touched.
struct CropMaskVisualEffectType {
    struct BlurDark {};
    /// Black at alpha 0.75.
    struct Dark {};
    /// Black at alpha 0.35.
    struct Light {};
    /// Opaque black.
    struct Standard {};
    struct Custom {
        UIColor color;
    };

    CropMaskVisualEffectType(BlurDark look = {}) : value(look) {}
    CropMaskVisualEffectType(Dark look) : value(look) {}
    CropMaskVisualEffectType(Light look) : value(look) {}
    CropMaskVisualEffectType(Standard look) : value(look) {}
    CropMaskVisualEffectType(Custom look) : value(look) {}

    std::variant<BlurDark, Dark, Light, Standard, Custom> value;
};

/// The shape of the crop opening. With `maskOnly` it only shows on screen, and the output stays rectangular.
struct CropShapeType {
    struct Rect {
        bool operator==(const Rect&) const = default;
    };
    struct Square {
        bool operator==(const Square&) const = default;
    };
    struct Ellipse {
        bool maskOnly = false;
        bool operator==(const Ellipse&) const = default;
    };
    struct Circle {
        bool maskOnly = false;
        bool operator==(const Circle&) const = default;
    };
    struct RoundedRect {
        /// The corner radius as a share of the shorter side.
        CGFloat radiusToShortSide;
        bool maskOnly = false;
        bool operator==(const RoundedRect&) const = default;
    };
    struct Diamond {
        bool maskOnly = false;
        bool operator==(const Diamond&) const = default;
    };
    struct Heart {
        bool maskOnly = false;
        bool operator==(const Heart&) const = default;
    };
    struct Polygon {
        int sides;
        /// In degrees, counterclockwise; at 0 a corner points up.
        CGFloat offset = 0;
        bool maskOnly = false;
        bool operator==(const Polygon&) const = default;
    };
    struct Path {
        /// From 0 to 1 along each side of the crop box.
        std::vector<CGPoint> points;
        bool maskOnly = false;
        bool operator==(const Path&) const = default;
    };

    CropShapeType(Rect shape = {}) : value(shape) {}
    CropShapeType(Square shape) : value(shape) {}
    CropShapeType(Ellipse shape) : value(shape) {}
    CropShapeType(Circle shape) : value(shape) {}
    CropShapeType(RoundedRect shape) : value(shape) {}
    CropShapeType(Diamond shape) : value(shape) {}
    CropShapeType(Heart shape) : value(shape) {}
    CropShapeType(Polygon shape) : value(shape) {}
    CropShapeType(Path shape) : value(std::move(shape)) {}

    /// False for `Rect` and `Square`, which have no such flag.
    bool isMaskOnly() const;

    bool operator==(const CropShapeType&) const = default;

    std::variant<Rect, Square, Ellipse, Circle, RoundedRect, Diamond, Heart, Polygon, Path> value;
};

enum class RatioCandidatesShowType { presentRatioListFromButton, alwaysShowRatioList };

/// Which form of each ratio is offered; `adaptive` follows the image as it is shown.
enum class FixedRatiosShowType { adaptive, horizontal, vertical };

enum class RotateBy90DegreeType { clockwise, counterClockwise };

constexpr void toggle(RotateBy90DegreeType& type) {
    using enum RotateBy90DegreeType;
    type = type == clockwise ? counterClockwise : clockwise;
}

/// A `transparent` crop box shows neither border, handles nor grid.
enum class CropAuxiliaryIndicatorStyleType { normal, transparent };

/// An `embedded` toolbar has no cancel and no crop button.
enum class CropToolbarMode { normal, embedded };

enum class RatioType { horizontal, vertical };

/// A part of the crop box that can be dragged, numbered clockwise from 1 at the top left corner.
enum class CropViewAuxiliaryIndicatorHandleType {
    none,
    topLeft,
    top,
    topRight,
    right,
    bottomRight,
    bottom,
    bottomLeft,
    left,
};

constexpr int rawValue(CropViewAuxiliaryIndicatorHandleType type) {
    return static_cast<int>(type);
}
std::optional<CropViewAuxiliaryIndicatorHandleType> handleTypeFromRawValue(int rawValue);

enum class AutoLayoutPriorityType { high = 10000, low = 1 };

constexpr float rawValue(AutoLayoutPriorityType type) {
    return static_cast<float>(type);
}
std::optional<AutoLayoutPriorityType> autoLayoutPriorityTypeFromRawValue(float rawValue);

/// One ratio to choose, in its landscape (H) and portrait (V) form. A ratio is a width divided by a height.
class RatioItemType {
public:
    /// None unless both ratios are above 0.
    static std::optional<RatioItemType> make(std::string nameH, double ratioH, std::string nameV, double ratioV);

    std::string nameH;
    double ratioH;
    std::string nameV;
    double ratioV;

private:
    RatioItemType(std::string nameH, double ratioH, std::string nameV, double ratioV)
        : nameH(std::move(nameH)), ratioH(ratioH), nameV(std::move(nameV)), ratioV(ratioV) {}
};

} // namespace fendral

template <>
struct std::hash<fendral::CropShapeType> {
    std::size_t operator()(const fendral::CropShapeType& shape) const;
};
