/*
 * Picks a translated sentence by the name of the system language and writes it into the object's
 * TextLabel when the component starts. The lookup is a static function over a constant table, so
 * it needs no scene object.
 */
#include "AdsRemover.h"

#include <string_view>

#include "platform/ads/SystemLanguage.h"
#include "platform/core/Engine.h"
#include "platform/render/TextLabel.h"
#include "platform/services/Log.h"

namespace tb {

namespace {

struct Row {
    std::string_view language;
    const char* text;
};

constexpr Row kTexts[] = {
    {"Turkish", "Bu oyunda görülen tüm reklamları yok et !"},
    {"Russian", "Удалить всю рекламу для этой игры !"},
    {"Spanish", "Eliminar todos los anuncios de este juego !"},
    {"French", "Enlevez toute publicité pour ce jeu !"},
    {"Afrikaans", "Verwyder alle advertensies vir hierdie speletjie !"},
    {"Arabic", "إزالة جميع الإعلانات لهذه اللعبة !"},
    {"Basque", "Kendu joko honetan Publizitate guztiak !"},
    {"Belarusian", "Выдаліць усе Рэкламу для гэтай гульні !"},
    {"Bulgarian", "Премахване на всички реклами за тази игра !"},
    {"Catalan", "Elimina totes les publicitats d'aquest joc !"},
    {"Chinese", "删除此游戏的所有广告！"},
    {"English", "Remove all ads from this game !"},
    {"Czech", "Odstranit všechny reklamy z této hry !"},
};

}  // namespace

// Goes through the table row by row and compares whole names, case included: "French" finds its
// row, "french" gives null. The returned text is a literal and stays valid for the whole run.
const char* AdsRemover::textFor(const std::string& language) {
    for (const Row& r : kTexts)
        if (r.language == language) return r.text;
    return nullptr;
}

void AdsRemover::onStart() {
    Ref<TextLabel> label = object().getComponent<TextLabel>();
    std::string language = SystemLanguage::name();
    engine().log().info(">>>>>> " + language + " <<<<<<<<<<<");
    // The label is touched only when a text was found, so null leaves the scene's wording in
    // place.
    if (const char* text = textFor(language)) label->text = text;
}

}  // namespace tb
