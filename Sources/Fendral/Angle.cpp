/*
 * Holds the two angle operations that take more than plain arithmetic on radians: text in degrees,
 * and a division that settles a zero divisor case by case.
 */
#include "Fendral/Angle.h"

#include <iomanip>
#include <limits>
#include <sstream>

namespace fendral {

std::string Angle::description() const {
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot whatever the global locale is.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(2) << degrees() << "°";
    return text.str();
}

Angle Angle::operator/(const Angle& other) const {
    if (other.radians() != 0)
        return Angle(radians() / other.radians());
    if (radians() == 0)
        return Angle(0);
    // The sign comes from the dividend alone: 5 / 0 gives infinity and -5 / 0 gives minus
    // infinity.
    constexpr CGFloat infinity = std::numeric_limits<CGFloat>::infinity();
    return Angle(radians() > 0 ? infinity : -infinity);
}

} // namespace fendral
