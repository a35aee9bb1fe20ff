/*
 * Supplies the shared localization settings and the resource bundle, and turns a host's custom
 * ratios into ratio items. The settings and the bundle are function-local statics made on first
 * use, and making the settings asks for the bundle, so the bundle is always resolved first. Ratios
 * are kept as plain number pairs and are named and divided only when the items are asked for.
 */
#include "Fendral/Config.h"

#include "Fendral/Helpers/LocalizedHelper.h"

namespace fendral {

namespace {

constexpr auto bundleIdentifier = "org.fendral.Fendral";

std::string nameOfRatio(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + ':' + std::to_string(height);
}

double ratioOf(std::int64_t width, std::int64_t height) {
    return static_cast<double>(width) / static_cast<double>(height);
}

} // namespace

LocalizationConfig::LocalizationConfig() : bundle(Config::bundle()) {}

LocalizationConfig& localizationConfig() {
    static LocalizationConfig config;
    return config;
}

const std::optional<Bundle>& Config::bundle() {
    static const std::optional<Bundle> resources = [] {
        const auto library = Bundle::withIdentifier(bundleIdentifier);
        // An empty result is kept like any other, so a library bundle that was not found is not
        // looked for again.
        return library ? LocalizedHelper::resourceBundleIn(*library) : std::nullopt;
    }();
    return resources;
}

void Config::addCustomRatioByHorizontal(std::int64_t width, std::int64_t height) {
    // Each number is the divisor in one of the two forms, so neither may be 0.
    FENDRAL_ASSERT(width > 0 && height > 0);
    customRatios.push_back({width, height});
}

void Config::addCustomRatioByVertical(std::int64_t width, std::int64_t height) {
    // Swapping the numbers makes 9 by 16 here the same entry as 16 by 9 in the horizontal form.
    addCustomRatioByHorizontal(height, width);
}

std::vector<std::optional<RatioItemType>> Config::getCustomRatioItems() const {
    std::vector<std::optional<RatioItemType>> items;
    for (const auto [width, height] : customRatios) {
        // An entry of 16 by 9 yields "16:9" with about 1.78 and "9:16" with 0.5625.
        items.push_back(RatioItemType::make(nameOfRatio(width, height), ratioOf(width, height),
                                            nameOfRatio(height, width), ratioOf(height, width)));
    }
    return items;
}

} // namespace fendral
