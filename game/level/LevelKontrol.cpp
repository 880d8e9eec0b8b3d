/*
 * Builds the level select by copying one template button per level, and shows a star total.
 * YildizArtir only adds to the total in memory; SandikGoster then stores and displays it, so the
 * additions must come first.
 */
#include "LevelKontrol.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/Settings.h"

namespace tb {

void LevelKontrol::describe(TypeBuilder<LevelKontrol>& t) {
    t.field("ToplamLevel", &LevelKontrol::ToplamLevel)
        .field("GelinenLevel", &LevelKontrol::GelinenLevel)
        .field("sayarText", &LevelKontrol::sayarText)
        .method("SandikGoster", &LevelKontrol::SandikGoster);
}

void LevelKontrol::onCreate() {
    Ref<SceneObject> proto = find("level_0");
    const Vec3 p = proto->transform().position();
    for (int i = 1; i <= ToplamLevel; ++i) {
        // Columns of two, odd levels above even ones; level 1 keeps the template's x.
        const float x = i == 1 ? p.x : -7.7f + 2.5f * float((i + 1) / 2 - 1);
        // Level 5 falls in column (5 + 1) / 2 - 1 = 2, so x is -7.7 + 5 = -2.7 and y is 0; level 6
        // has the same x with y -3.2.
        const float y = i % 2 == 1 ? 0.f : -3.2f;
        Ref<SceneObject> b = engine().instantiate(*proto);
        b->transform().setPosition({x, y, p.z});
        b->transform().setRotation(0);
        b->name = "level_" + std::to_string(i);
        b->setActive(true);
    }
    proto->setActive(false);
}

void LevelKontrol::onFrame() {
    if (engine().input().backPressed()) engine().loadScene("AnaMenu");
}

void LevelKontrol::YildizArtir(int Say) { Tumyildizlar = addSaturated(Tumyildizlar, Say); }

void LevelKontrol::SandikGoster() {
    // A total of 99 hides "yildizlar"; 100 leaves it as it is.
    if (Tumyildizlar < Toplanacakyildiz) find("yildizlar")->setActive(false);
    engine().settings().setInt("Tumyildizlar", Tumyildizlar);
    sayarText->text = std::to_string(Tumyildizlar) + " Stars";
}

}  // namespace tb
