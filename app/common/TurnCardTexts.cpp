#include "TurnCardTexts.h"

#include <string_view>

namespace tb {

namespace {

struct Row {
    std::string_view language;
    TurnCardTexts texts;
};

// Kept short: the card is as wide as the screen's narrow side.
constexpr Row kRows[] = {
    {"English", {"Turn your device", "Tombik plays across the screen"}},
    {"Turkish", {"Cihazını çevir", "Tombik yatay ekranda oynanır"}},
    {"Russian", {"Поверните устройство", "В Tombik играют горизонтально"}},
    {"Spanish", {"Gira tu dispositivo", "Tombik se juega en horizontal"}},
    {"French", {"Tournez votre appareil", "Tombik se joue à l'horizontale"}},
    {"Afrikaans", {"Draai jou toestel", "Tombik speel dwars oor die skerm"}},
    // The engine lays out a right-to-left line as one run, so the Arabic line names the game in its own letters.
    {"Arabic", {"أدر جهازك", "تُلعب تومبيك بالوضع الأفقي"}},
    {"Basque", {"Biratu gailua", "Tombik etzanda jokatzen da"}},
    {"Belarusian", {"Павярніце прыладу", "У Tombik гуляюць гарызантальна"}},
    {"Bulgarian", {"Завъртете устройството", "Tombik се играе хоризонтално"}},
    {"Catalan", {"Gira el dispositiu", "Tombik es juga en horitzontal"}},
    {"Chinese", {"请横过您的设备", "Tombik 需要横屏游玩"}},
    {"Czech", {"Otočte zařízení", "Tombik se hraje na šířku"}},
};

}  // namespace

TurnCardTexts TurnCardTexts::forLanguage(const std::string& language) {
    for (const Row& r : kRows)
        if (r.language == language) return r.texts;
    return kRows[0].texts;
}

}  // namespace tb
