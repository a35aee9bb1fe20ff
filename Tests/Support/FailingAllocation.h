#pragma once

#include <cstddef>

namespace fendral::test {

/// Makes one allocation with `new` fail with `std::bad_alloc`, on whatever thread it comes, while this object exists:
/// the `nth` from now, or the first of exactly `size` bytes that the program's own code asks for, and not a library.
/// The test programs replace the global `new` for it.
class FailingAllocation {
public:
    static FailingAllocation nth(long nth);
    /// Counts only what the program's own code asks for, so that a library's allocations never fail.
    static FailingAllocation nthOfProgram(long nth);
    static FailingAllocation ofSize(std::size_t size);
    ~FailingAllocation();

    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    /// False in a build with ThreadSanitizer, where nothing fails.
    static bool isAvailable();
    /// Whether the allocation has failed yet.
    bool hasFailed() const;

private:
    FailingAllocation() = default;
};

} // namespace fendral::test
