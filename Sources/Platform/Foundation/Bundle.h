#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace fendral {

/// A folder of resources. Translations lie in subfolders named `<language>.lproj`, as UTF-8 tables named
/// `<table>.strings` with lines of the form `"key" = "text";`.
class Bundle {
public:
    /// The folder of the running program.
    static Bundle main();

    /// None when there is no folder at `path`.
    static std::optional<Bundle> at(const std::filesystem::path& path);

    /// The folder of the program or shared library that defines the class.
    static Bundle forClass(const std::type_info& type);

    /// The folder named `identifier` beside the program, in its `../share`, or in a folder given to `addSearchPath`.
    static std::optional<Bundle> withIdentifier(const std::string& identifier);
    static void addSearchPath(const std::filesystem::path& folder);

    /// Language tags such as "de-AT", best first. They follow the user's locale until a host sets them.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);
    /// The one of `localizations` (names such as "de" or "zh-Hans") that best serves the preferred languages, as a
    /// `.lproj` folder would be chosen; "en" when none does.
    static std::string preferredLocalization(const std::vector<std::string>& localizations);

    const std::filesystem::path& path() const { return path_; }

    /// The entry `name.extension` (or `name` alone, for an empty extension) directly inside this bundle. A name that
    /// is not a plain file name finds nothing.
    std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& extension) const;

    /// The text for `key`, from this folder's own table or else from that of the best preferred language (English
    /// when none matches). Without one it is `value`, or `key` when `value` is empty.
    std::string localizedString(const std::string& key, const std::string& value = {},
                                const std::string& table = "Localizable") const;

    bool operator==(const Bundle&) const = default;

private:
    explicit Bundle(std::filesystem::path path) : path_(std::move(path)) {}

    std::optional<std::filesystem::path> pathForTable(const std::string& table) const;

    std::filesystem::path path_;
};

} // namespace fendral
