#pragma once

#include <string>

namespace fendral {

struct Language {
    /// The name of a language folder of the resource bundle without its ".lproj": "de", "zh-Hans".
    std::string code;
};

/// Makes the texts that are looked up from now on appear in `language`; those already on screen stay. A language
/// without a folder leaves the choice to the system.
void chooseLanguage(Language language);

/// Goes back to the user's preferred languages.
void resetLanguage();

} // namespace fendral
