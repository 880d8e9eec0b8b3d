#pragma once
#include <string>

namespace tb {

// The turn card's two lines in the player's language.
struct TurnCardTexts {
    const char* title;  // "Turn your device"
    const char* hint;   // "Tombik plays across the screen"

    // The lines for a language by its English name; English for one the card has no words for.
    static TurnCardTexts forLanguage(const std::string& language);
};

}  // namespace tb
