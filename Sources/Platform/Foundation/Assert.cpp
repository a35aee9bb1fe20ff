/*
 * Prints where an assertion failed and its message, or the condition's text if that is empty, then
 * aborts.
 */
#include "Platform/Foundation/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace fendral {

void assertionFailure(const char* file, int line, const char* condition, const char* message) {
    std::fprintf(stderr, "%s:%d: Assertion failed: %s\n", file, line, *message ? message : condition);
    std::abort();
}

} // namespace fendral
