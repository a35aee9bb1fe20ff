#pragma once

#include "Fendral/Config.h"

namespace fendral {

/// Looks up the words that the library shows. Main thread only.
class LocalizedHelper {
public:
    /// From now on texts come from the resource bundle inside `bundle`, if it holds one.
    static void setBundle(const Bundle& bundle);

    /// "FendralResources.bundle" inside `bundle`.
    static std::optional<Bundle> resourceBundleIn(const Bundle& bundle);

    /// The text for `key` in the chosen or preferred language; without one `value`, or else the key itself.
    static std::string getString(const std::string& key, const LocalizationConfig& config = localizationConfig(),
                                 const std::optional<std::string>& value = std::nullopt);
    static std::string getString(const std::string& key, const std::string& value) {
        return getString(key, localizationConfig(), value);
    }

private:
    static Bundle convertToLanguageBundleIfNeeded(const Bundle& bundle);

    static inline std::optional<Bundle> bundle_;
};

} // namespace fendral
