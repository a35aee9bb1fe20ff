#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace fendral {

/// The operations of a set of flags. `Set` derives from this class and names its members; bits without a name are kept.
template <class Set>
class OptionSet {
public:
    struct Insertion {
        bool inserted;
        Set memberAfterInsert;
    };

    constexpr OptionSet() = default;
    constexpr explicit OptionSet(std::int64_t rawValue) : rawValue_(rawValue) {}
    constexpr OptionSet(std::initializer_list<Set> members) {
        for (const Set member : members)
            formUnion(member);
    }

    constexpr std::int64_t rawValue() const { return rawValue_; }
    constexpr bool isEmpty() const { return rawValue_ == 0; }

    /// True when every bit of `member` is set.
    constexpr bool contains(Set member) const { return intersection(member) == member; }
    constexpr bool isSuperset(Set other) const { return contains(other); }
    constexpr bool isSubset(Set other) const { return subtracting(other).isEmpty(); }
    constexpr bool isDisjoint(Set other) const { return intersection(other).isEmpty(); }

    constexpr Set unionWith(Set other) const { return Set(rawValue_ | other.rawValue_); }
    constexpr Set intersection(Set other) const { return Set(rawValue_ & other.rawValue_); }
    constexpr Set symmetricDifference(Set other) const { return Set(rawValue_ ^ other.rawValue_); }
    constexpr Set subtracting(Set other) const { return Set(rawValue_ & ~other.rawValue_); }

    constexpr void formUnion(Set other) { rawValue_ |= other.rawValue_; }
    constexpr void formIntersection(Set other) { rawValue_ &= other.rawValue_; }
    constexpr void formSymmetricDifference(Set other) { rawValue_ ^= other.rawValue_; }
    constexpr void subtract(Set other) { rawValue_ &= ~other.rawValue_; }

    /// `inserted` tells whether any of the member's bits was missing.
    constexpr Insertion insert(Set member) {
        const bool wasMissing = !contains(member);
        formUnion(member);
        return {wasMissing, member};
    }

    /// Clears the member's bits, and answers those that were set, if any.
    constexpr std::optional<Set> remove(Set member) {
        const auto present = presentBitsOf(member);
        subtract(member);
        return present;
    }

    /// Sets the member's bits, and answers those that were set before, if any.
    constexpr std::optional<Set> update(Set member) {
        const auto present = presentBitsOf(member);
        formUnion(member);
        return present;
    }

    bool operator==(const OptionSet&) const = default;

private:
    constexpr std::optional<Set> presentBitsOf(Set member) const {
        return isDisjoint(member) ? std::nullopt : std::optional(intersection(member));
    }

    std::int64_t rawValue_ = 0;
};

} // namespace fendral
