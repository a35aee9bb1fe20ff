#include "Support/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Where the linker put the program's own code.
extern "C" const char __executable_start;
extern "C" const char etext;

namespace fendral::test {
namespace {

/// The allocations still to go before the one that fails; none fails at 0 or less.
std::atomic<long> countdown = 0;
std::atomic<bool> countsProgramOnly = false;
std::atomic<std::size_t> failingSize = 0;
std::atomic<bool> hasFailedOnce = false;

/// Whether `caller` lies in this program's own code, which is linked in, and not in a library's.
bool isInProgram(const void* caller) {
    return caller >= &__executable_start && caller < &etext;
}

[[maybe_unused]] bool shouldFail(std::size_t size, const void* caller) {
    if (countdown.load(std::memory_order_relaxed) > 0 && (!countsProgramOnly || isInProgram(caller)) &&
        countdown.fetch_sub(1) == 1) {
        hasFailedOnce = true;
        return true;
    }
    if (std::size_t expected = size; size > 0 && failingSize.load(std::memory_order_relaxed) == size &&
                                     isInProgram(caller) && failingSize.compare_exchange_strong(expected, 0)) {
        hasFailedOnce = true;
        return true;
    }
    return false;
}

} // namespace

FailingAllocation FailingAllocation::nth(long nth) {
    hasFailedOnce = false;
    countdown = nth;
    return {};
}

FailingAllocation FailingAllocation::nthOfProgram(long nth) {
    countsProgramOnly = true;
    return FailingAllocation::nth(nth);
}

FailingAllocation FailingAllocation::ofSize(std::size_t size) {
    hasFailedOnce = false;
    failingSize = size;
    return {};
}

FailingAllocation::~FailingAllocation() {
    countdown = 0;
    countsProgramOnly = false;
    failingSize = 0;
}

bool FailingAllocation::isAvailable() {
#ifdef __SANITIZE_THREAD__
    return false;
#else
    return true;
#endif
}

bool FailingAllocation::hasFailed() const {
    return hasFailedOnce;
}

} // namespace fendral::test

// ThreadSanitizer tells Qt's allocations by who calls `malloc`, which would then be this file: it keeps its own `new`.
#ifndef __SANITIZE_THREAD__

// Every form without an alignment, so that each pairs with its `delete`; the sanitizers keep the aligned ones.
namespace {

void* allocate(std::size_t size, const void* caller) {
    if (fendral::test::shouldFail(size, caller))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* allocateOrNull(std::size_t size, const void* caller) noexcept {
    try {
        return allocate(size, caller);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size, __builtin_return_address(0));
}

void* operator new[](std::size_t size) {
    return allocate(size, __builtin_return_address(0));
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, __builtin_return_address(0));
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, __builtin_return_address(0));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

#endif
