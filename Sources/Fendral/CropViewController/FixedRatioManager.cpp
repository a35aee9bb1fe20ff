/*
 * Builds the list of ratios from the chosen options and then puts it in display order. The
 * constructor adds the groups in a set order, original, square, built-in and custom, and each
 * entry passes through `appendToTail`, which drops missing entries and repeated names. Sorting
 * comes last and reads its keys from the names, not from the ratio values.
 */
#include "Fendral/CropViewController/FixedRatioManager.h"

#include "Fendral/Helpers/LocalizedHelper.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace fendral {

namespace {

struct Sides {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

/// 0 unless all of the text is one integer.
std::int64_t integerOf(std::string_view text) {
    // `from_chars` takes a minus sign but no plus, so one plus is removed first. "+-5" keeps its
    // plus and thus gives 0 rather than -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    std::int64_t number = 0;
    const char* const end = text.data() + text.size();
    // "16a" stops before the end and gives 0. Empty or overflowing text does reach the end, but
    // leaves `number` at its initial 0.
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

/// The two numbers of a name such as "16:9"; zeros for any other name.
Sides sidesOf(const std::string& name) {
    std::vector<std::string> pieces;
    std::istringstream stream(name);
    // Empty pieces are skipped, so "16::9" still reads as 16 and 9, while "1:2:3" has three pieces
    // and gives zeros.
    for (std::string piece; std::getline(stream, piece, ':');) {
        if (!piece.empty())
            pieces.push_back(piece);
    }
    return pieces.size() == 2 ? Sides{integerOf(pieces[0]), integerOf(pieces[1])} : Sides{};
}

std::optional<RatioItemType> sameInBothForms(const std::string& english, double ratio) {
    const std::string name = LocalizedHelper::getString("Fendral." + english, english);
    return RatioItemType::make(name, ratio, name, ratio);
}

} // namespace

FixedRatioManager::FixedRatioManager(RatioType type, double originalRatioH, RatioOptions ratioOptions,
                                     const std::vector<RatioItemType>& customRatios)
    : type(type), originalRatioH(originalRatioH) {
    if (ratioOptions.contains(RatioOptions::original))
        appendToTail(getOriginalRatioItem());
    if (ratioOptions.contains(RatioOptions::square))
        appendToTail(sameInBothForms("Square", 1));
    if (ratioOptions.contains(RatioOptions::extraDefaultRatios))
        addExtraDefaultRatios();
    if (ratioOptions.contains(RatioOptions::custom)) {
        for (const RatioItemType& item : customRatios)
            appendToTail(item);
    }
    sort(type == RatioType::horizontal);
}

// Both forms hold the same ratio: an image of 1.5 is offered as 1.5 whichever type is shown.
std::optional<RatioItemType> FixedRatioManager::getOriginalRatioItem() const {
    return sameInBothForms("Original", originalRatioH);
}

void FixedRatioManager::appendToTail(const std::optional<RatioItemType>& item) {
    if (item && !contains(*item))
        ratios.push_back(*item);
}

void FixedRatioManager::addExtraDefaultRatios() {
    appendToTail(RatioItemType::make("3:2", 3.0 / 2, "2:3", 2.0 / 3));
    appendToTail(RatioItemType::make("5:3", 5.0 / 3, "3:5", 3.0 / 5));
    appendToTail(RatioItemType::make("4:3", 4.0 / 3, "3:4", 3.0 / 4));
    appendToTail(RatioItemType::make("5:4", 5.0 / 4, "4:5", 4.0 / 5));
    appendToTail(RatioItemType::make("7:5", 7.0 / 5, "5:7", 5.0 / 7));
    appendToTail(RatioItemType::make("16:9", 16.0 / 9, "9:16", 9.0 / 16));
}

// One equal name, in either form, makes a duplicate, and the entry added first stays. Ratios are
// not compared, so a square image keeps both "Original" and "Square", each with the ratio 1.
bool FixedRatioManager::contains(const RatioItemType& item) const {
    return std::ranges::any_of(
        ratios, [&](const RatioItemType& listed) { return listed.nameH == item.nameH || listed.nameV == item.nameV; });
}

void FixedRatioManager::sort(bool isByHorizontal) {
    // Also keeps `begin() + fixedRatioNumber` below within the list.
    if (std::ssize(ratios) <= fixedRatioNumber)
        return;
    // The portrait name swaps the sides, so its second number is the first one of `nameH`. In
    // vertical order 5:3 (key 5) moves behind 4:3 (key 4), but stays ahead of 5:4 because the sort
    // is stable. Names that are not two numbers have key 0 and come first among the sorted
    // entries.
    const auto secondNumberShown = [&](const RatioItemType& item) {
        const Sides sides = sidesOf(item.nameH);
        return isByHorizontal ? sides.height : sides.width;
    };
    std::ranges::stable_sort(ratios.begin() + fixedRatioNumber, ratios.end(), {}, secondNumberShown);
}

} // namespace fendral
