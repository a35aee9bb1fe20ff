#pragma once

namespace fendral {

/// Reports a failed debug assertion on standard error and stops the program.
[[noreturn]] void assertionFailure(const char* file, int line, const char* condition, const char* message = "");

} // namespace fendral

/// Stops a debug build when `condition` is false. Takes an optional message. A release build evaluates nothing.
#ifdef NDEBUG
#define FENDRAL_ASSERT(condition, ...) static_cast<void>(sizeof(!(condition)))
#else
#define FENDRAL_ASSERT(condition, ...)                                                                                 \
    ((condition) ? void() : ::fendral::assertionFailure(__FILE__, __LINE__, #condition __VA_OPT__(, ) __VA_ARGS__))
#endif
