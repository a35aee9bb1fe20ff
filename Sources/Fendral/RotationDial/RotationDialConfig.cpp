/*
 * Checks the dial's margin and number span by assertion before storing them, and recolours the
 * dial for a theme.
 */
#include "Fendral/RotationDial/RotationDialConfig.h"

#include "Platform/Foundation/Assert.h"

namespace fendral {

void RotationDialConfig::setMargin(double margin) {
    FENDRAL_ASSERT(margin >= 0);
    margin_ = margin;
}

void RotationDialConfig::setNumberShowSpan(int span) {
    FENDRAL_ASSERT(span > 0);
    numberShowSpan_ = span;
}

void RotationDialConfig::setTheme(Theme theme) {
    theme_ = theme;
    // With a clear background, the ink must stand out against whatever lies behind: light grey for
    // dark, dark grey for light.
    backgroundColor = UIColor::clear();
    const UIColor ink = theme == Theme::dark ? UIColor::lightGray() : UIColor::darkGray();
    bigScaleColor = smallScaleColor = indicatorColor = numberColor = centerAxisColor = ink;
}

} // namespace fendral
