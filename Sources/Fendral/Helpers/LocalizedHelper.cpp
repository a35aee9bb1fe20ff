/*
 * Finds the bundle that holds the texts, narrows it to the chosen language and looks up the key
 * there. `setBundle` fills a static that later lookups share.
 */
#include "Fendral/Helpers/LocalizedHelper.h"

namespace fendral {

namespace {

std::optional<std::filesystem::path> pathOfResourceBundle(const Bundle& bundle) {
    return bundle.pathForResource("FendralResources", "bundle");
}

} // namespace

void LocalizedHelper::setBundle(const Bundle& bundle) {
    // Without a resource bundle inside, the earlier choice stays.
    if (const auto path = pathOfResourceBundle(bundle))
        bundle_ = Bundle::at(*path);
}

std::optional<Bundle> LocalizedHelper::resourceBundleIn(const Bundle& bundle) {
    const auto path = pathOfResourceBundle(bundle);
    return path ? Bundle::at(*path) : std::nullopt;
}

std::string LocalizedHelper::getString(const std::string& key, const LocalizationConfig& config,
                                       const std::optional<std::string>& value) {
    const std::string fallback = value.value_or(key);
    // A bundle from `setBundle` wins over the one in `config`, and `Config::bundle()` comes last.
    const std::optional<Bundle>& source = bundle_ ? bundle_ : config.bundle ? config.bundle : Config::bundle();
    if (!source)
        return fallback;
    return convertToLanguageBundleIfNeeded(*source).localizedString(key, fallback, config.tableName);
}

Bundle LocalizedHelper::convertToLanguageBundleIfNeeded(const Bundle& bundle) {
    if (!Config::language)
        return bundle;
    // For the code "de" this looks for "de.lproj"; if that is missing or cannot be opened, the
    // bundle itself serves.
    const auto folder = bundle.pathForResource(Config::language->code, "lproj");
    return folder ? Bundle::at(*folder).value_or(bundle) : bundle;
}

} // namespace fendral
