/*
 * Keeps the chosen language in `Config`, where no value means the system's choice.
 */
#include "Fendral/Language.h"

#include "Fendral/Config.h"

namespace fendral {

void chooseLanguage(Language language) {
    Config::language = std::move(language);
}

void resetLanguage() {
    Config::language.reset();
}

} // namespace fendral
