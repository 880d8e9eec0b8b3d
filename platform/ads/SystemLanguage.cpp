/*
 * Finds the player's language name, taking the override if one is set and otherwise the system's
 * first preferred locale, reduced to its language code and looked up in a fixed table. Nothing is
 * cached, so a changed override shows at the next call of name().
 */
#include "SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace tb {

namespace {

// Empty means no override.
std::string gOverride;

struct Language {
    const char* code;
    const char* name;
};

// ISO 639-1 codes of the languages a phone reports, with the names the game's tables use.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

}  // namespace

// Only the part before the first separator counts: "PT-br" and "pt.UTF-8" both become "pt".
// Without a separator the whole code is used, and an empty one ends as "Unknown".
std::string SystemLanguage::fromLocale(std::string_view code) {
    std::string lang(code.substr(0, code.find_first_of("_-.@")));
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const Language& l : kLanguages)
        if (lang == l.code) return l.name;
    return "Unknown";
}

void SystemLanguage::setOverride(std::string languageName) { gOverride = std::move(languageName); }

std::string SystemLanguage::name() {
    if (!gOverride.empty()) return gOverride;
    std::string found = "Unknown";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list stops here. The
        // name is copied out before the list is freed.
        if (locales[0].language) found = fromLocale(locales[0].language);
        SDL_free(locales);
    }
    return found;
}

}  // namespace tb
