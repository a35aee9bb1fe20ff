#pragma once

#include "Platform/Graphics/UIColor.h"

#include <variant>

namespace fendral {

/// The settings of the circular dial, which keeps its own copy.
class RotationDialConfig {
public:
    /// The point that a finger circles to turn the dial.
    struct RotationCenterType {
        /// The centre of the dial's plate.
        struct UseDefault {};
        struct Custom {
            /// In the dial's coordinates.
            CGPoint center;
        };

        RotationCenterType(UseDefault center = {}) : value(center) {}
        RotationCenterType(Custom center) : value(center) {}

        std::variant<UseDefault, Custom> value;
    };

    enum class Orientation { normal, right, left, upsideDown };
    enum class Theme { dark, light };

    /// Around the plate, in points. At least 0.
    double margin() const { return margin_; }
    void setMargin(double margin);

    /// Every how many big marks one carries a number. Above 0.
    int numberShowSpan() const { return numberShowSpan_; }
    void setNumberShowSpan(int span);

    /// Setting a theme overwrites all six colours, so set your own colours afterwards.
    Theme theme() const { return theme_; }
    void setTheme(Theme theme);

    /// The dial's width as a share of the crop view's shorter side.
    CGFloat lengthRatio = 0.6;
    RotationCenterType rotationCenterType;
    Orientation orientation = Orientation::normal;
    UIColor backgroundColor = UIColor::clear();
    UIColor bigScaleColor = UIColor::lightGray();
    UIColor smallScaleColor = UIColor::lightGray();
    UIColor indicatorColor = UIColor::lightGray();
    UIColor numberColor = UIColor::lightGray();
    UIColor centerAxisColor = UIColor::lightGray();

private:
    double margin_ = 0;
    int numberShowSpan_ = 1;
    Theme theme_ = Theme::dark;
};

} // namespace fendral
