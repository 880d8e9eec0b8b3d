#pragma once
#include <string>
#include <string_view>

namespace tb {

// The player's system language by its English name ("Turkish", "Chinese"), from the first
// preferred locale of the system; "Unknown" for a language the game has no name for.
class SystemLanguage {
public:
    static std::string name();
    // Plays the run in another language than the machine's (the runner's --lang); an empty
    // name goes back to the machine's.
    static void setOverride(std::string languageName);
    // "tr", "tr_TR" or "tr-TR" -> "Turkish".
    static std::string fromLocale(std::string_view code);
};

}  // namespace tb
