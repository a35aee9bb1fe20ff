/*
 * Finds resource folders and the files in them, and looks up translated texts. A text lookup turns
 * a table name into a file path, first in the bundle's own folder and then in that of a preferred
 * language, and reads the file through a cache of parsed tables. The same walk over languages and
 * folder names also picks a localization from a list. Search paths, chosen languages and parsed
 * tables are shared by the whole process.
 */
#include "Platform/Foundation/Bundle.h"

#include <QLocale>
#include <algorithm>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace fendral {
namespace {

namespace fs = std::filesystem;

using StringTable = std::map<std::string, std::string>;

/// Hosts add to this while their static objects are constructed.
std::vector<fs::path>& searchPaths() {
    // Built on the first call, so it exists even for a static object constructed before those of
    // this file.
    static std::vector<fs::path> paths;
    return paths;
}

// Unset means the system's languages. A list that is set but empty is kept as such, and then only
// English is tried.
std::optional<std::vector<std::string>> chosenLanguages;

bool isPlainName(const std::string& name) {
    // The length of 3 is needed to bring the null character into the set. Without separators or
    // "..", a name cannot lead out of its folder.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == name.npos;
}

/// Reads the string whose opening quote is at `position`, and leaves `position` at its closing quote.
std::string readQuoted(const std::string& text, std::size_t& position) {
    std::string result;
    while (++position < text.size() && text[position] != '"') {
        char character = text[position];
        if (character == '\\' && position + 1 < text.size()) {
            character = text[++position];
            // Other escaped characters stand for themselves, so `\"` adds a quote without ending
            // the string.
            character = character == 'n' ? '\n' : character == 't' ? '\t' : character;
        }
        result += character;
    }
    return result;
}

StringTable parseTable(const std::string& text) {
    StringTable table;
    std::vector<std::string> entry;
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (text.compare(position, 2, "//") == 0) {
            // Stops on the line break, which the loop then steps over. Without one, `npos` is cut
            // to the text's size and parsing ends.
            position = std::min(text.find('\n', position), text.size());
        } else if (text.compare(position, 2, "/*") == 0) {
            position = std::min(text.find("*/", position + 2), text.size()) + 1;
        } else if (text[position] == '"') {
            entry.push_back(readQuoted(text, position));
        } else if (text[position] == ';') {
            // Only the count of strings matters, as the equals sign is skipped like any other
            // character. For a repeated key the last text wins.
            if (entry.size() == 2)
                table[entry[0]] = entry[1];
            entry.clear();
        }
    }
    return table;
}

const StringTable& tableAt(const fs::path& path) {
    static std::mutex mutex;
    static std::map<fs::path, StringTable> tables;
    const std::lock_guard lock(mutex);
    // A file that cannot be read leaves an empty table, which is cached like any other. Entries
    // are never removed and map nodes do not move, so the returned reference outlives the lock.
    const auto [table, isNew] = tables.try_emplace(path);
    if (isNew) {
        std::ifstream file(path, std::ios::binary);
        table->second = parseTable({std::istreambuf_iterator<char>(file), {}});
    }
    return table->second;
}

/// The folder names that serve a language tag, best first: "zh-CN" is served by "zh-CN", "zh-Hans" and "zh".
std::vector<std::string> namesFor(const std::string& tag) {
    const std::string language = tag.substr(0, tag.find_first_of("-_"));
    const QLocale::Script script = QLocale(QString::fromStdString(tag)).script();
    // For "de-AT" this gives "de-AT", "de-Latn" and "de".
    return {tag, language + '-' + QLocale::scriptToCode(script).toStdString(), language};
}

/// What `find` finds for the first folder name that serves one of the preferred languages, best first, and then
/// English.
template <class Find>
auto findLocalized(const Find& find) -> decltype(find(std::string())) {
    std::vector<std::string> languages = Bundle::preferredLanguages();
    languages.emplace_back("en");
    // All names of one language come before the next language: with "de-AT" and "fr", a "de"
    // folder beats an "fr" one.
    for (const std::string& language : languages) {
        for (const std::string& name : namesFor(language)) {
            if (auto found = find(name))
                return found;
        }
    }
    return {};
}

} // namespace

Bundle Bundle::main() {
    std::error_code error;
    return Bundle(fs::read_symlink("/proc/self/exe", error).parent_path());
}

std::optional<Bundle> Bundle::at(const fs::path& path) {
    std::error_code error;
    if (!fs::is_directory(path, error))
        return std::nullopt;
    return Bundle(fs::absolute(path, error));
}

Bundle Bundle::forClass(const std::type_info& type) {
    // For the program itself the loader knows only the name it was started by, which need not lead to it.
    Dl_info module{};
    if (dladdr(&type, &module) && module.dli_fname) {
        const fs::path file = module.dli_fname;
        // Searches the whole file name, so that a versioned one such as "libx.so.1" counts too.
        if (file.filename().string().find(".so") != std::string::npos)
            return at(file.parent_path()).value_or(main());
    }
    return main();
}

std::optional<Bundle> Bundle::withIdentifier(const std::string& identifier) {
    std::vector<fs::path> folders{main().path(), main().path().parent_path() / "share"};
    folders.insert(folders.end(), searchPaths().begin(), searchPaths().end());
    for (const fs::path& folder : folders) {
        // Folders are tried in order, so one beside the program hides a namesake in an added
        // search path.
        if (const auto path = Bundle(folder).pathForResource(identifier, ""))
            return at(*path);
    }
    return std::nullopt;
}

void Bundle::addSearchPath(const fs::path& folder) {
    searchPaths().push_back(folder);
}

std::vector<std::string> Bundle::preferredLanguages() {
    if (chosenLanguages)
        return *chosenLanguages;
    std::vector<std::string> languages;
    for (const QString& tag : QLocale::system().uiLanguages())
        languages.push_back(tag.toStdString());
    return languages;
}

void Bundle::setPreferredLanguages(std::vector<std::string> languages) {
    chosenLanguages = std::move(languages);
}

std::string Bundle::preferredLocalization(const std::vector<std::string>& localizations) {
    return findLocalized([&](const std::string& name) {
               return std::ranges::count(localizations, name) ? std::optional(name) : std::nullopt;
           })
        .value_or("en");
}

std::optional<fs::path> Bundle::pathForResource(const std::string& name, const std::string& extension) const {
    const std::string fileName = extension.empty() ? name : name + '.' + extension;
    std::error_code error;
    // The empty name needs its own test, since with an extension it would become a plain name such
    // as ".strings".
    if (name.empty() || !isPlainName(fileName) || !fs::exists(path_ / fileName, error))
        return std::nullopt;
    return path_ / fileName;
}

std::optional<fs::path> Bundle::pathForTable(const std::string& table) const {
    if (const auto own = pathForResource(table, "strings"))
        return own;

    // The language is settled by which folder exists, before the table is looked for in it.
    if (const auto folder = findLocalized([&](const std::string& name) { return pathForResource(name, "lproj"); }))
        return Bundle(*folder).pathForResource(table, "strings");
    return std::nullopt;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) const {
    if (const auto path = pathForTable(table)) {
        const StringTable& texts = tableAt(*path);
        if (const auto entry = texts.find(key); entry != texts.end())
            return entry->second;
    }
    return value.empty() ? key : value;
}

} // namespace fendral
