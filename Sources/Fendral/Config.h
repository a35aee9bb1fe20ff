#pragma once

#include "Fendral/CropToolbarConfig.h"
#include "Fendral/CropViewConfig.h"
#include "Fendral/Language.h"
#include "Fendral/RatioOptions.h"
#include "Platform/Foundation/Bundle.h"

namespace fendral {

#ifdef FENDRAL_DATA_DIRECTORY
/// A static library cannot know where it lies, so the build tells the host where the library's bundle is.
inline const bool knowsDataDirectory = (Bundle::addSearchPath(FENDRAL_DATA_DIRECTORY), true);
#endif

/// Where the library's texts come from.
struct LocalizationConfig {
    LocalizationConfig();

    /// Starts as `Config::bundle()`.
    std::optional<Bundle> bundle;
    std::string tableName = "FendralLocalizable";
};

/// The one that all of the library's texts are looked up with. Main thread only.
LocalizationConfig& localizationConfig();

/// Everything that a host can set for a crop screen.
struct Config {
    enum class CropMode { sync, async };

    /// In its landscape form.
    struct CustomRatio {
        std::int64_t width = 0;
        std::int64_t height = 0;

        bool operator==(const CustomRatio&) const = default;
    };

    /// The library's resource bundle, looked for once, on first use.
    static const std::optional<Bundle>& bundle();

    /// None follows the user's preferred languages. Main thread only.
    static inline std::optional<Language> language;

    /// Shared by all configurations.
    LocalizationConfig& localizationConfig() const { return fendral::localizationConfig(); }

    /// Both numbers must be above 0. The ratio is offered in both its forms, whichever it is given in.
    void addCustomRatioByHorizontal(std::int64_t width, std::int64_t height);
    void addCustomRatioByVertical(std::int64_t width, std::int64_t height);

    bool hasCustomRatios() const { return !customRatios.empty(); }
    /// One element for each of `customRatios`, empty where that is no ratio.
    std::vector<std::optional<RatioItemType>> getCustomRatioItems() const;

    CropMode cropMode = CropMode::sync;
    CropViewConfig cropViewConfig{};
    CropToolbarConfig cropToolbarConfig{};
    RatioOptions ratioOptions = RatioOptions::all;
    PresetFixedRatioType presetFixedRatioType = PresetFixedRatioType::CanUseMultiplePresetFixedRatio{};
    bool showAttachedCropToolbar = true;
    std::vector<CustomRatio> customRatios{};
};

} // namespace fendral
