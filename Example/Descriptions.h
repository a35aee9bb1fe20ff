#pragma once

#include "Fendral/Fendral.h"

#include <ostream>

namespace fendral::example {

/// A record on one line: its fields by name, nested records in parentheses.
std::ostream& operator<<(std::ostream& out, const Transformation& transformation);
std::ostream& operator<<(std::ostream& out, const CropInfo& cropInfo);

} // namespace fendral::example
