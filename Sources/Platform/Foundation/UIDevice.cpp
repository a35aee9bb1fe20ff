/*
 * Holds the one device description that the whole process shares.
 */
#include "Platform/Foundation/UIDevice.h"

namespace fendral {

UIDevice& UIDevice::current() {
    static UIDevice device;
    return device;
}

} // namespace fendral
