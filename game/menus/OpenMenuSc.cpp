/*
 * On start, turns two numbers into rows of child objects, one sprite per digit, each row beginning
 * at a named child marker. The scene name and the ball count both pass through NumaraYaz, which
 * parses the text, creates the digits and has YukariCek set their layer, order and scale.
 */
#include "OpenMenuSc.h"

#include "game/level/KontrolerSc.h"
#include "game/level/TombikMainSc.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"

namespace tb {

void OpenMenuSc::describe(TypeBuilder<OpenMenuSc>& t) { t.field("Sayilar", &OpenMenuSc::Sayilar); }

// A missing marker yields the zero vector, so the row then starts at the parent's own origin.
Vec3 OpenMenuSc::anchor(const char* child) const {
    Ref<SceneObject> c = transform().find(child);
    return c ? c->transform().localPosition() : Vec3{};
}

void OpenMenuSc::onStart() {
    const Vec3 levelPos = anchor("LeveladPos");
    const Vec3 topPos = anchor("TopadPos");
    const int toplar = find("TombikMain")->getComponent<TombikMainSc>()->TopSayisi;
    const std::string& scene = engine().sceneName();
    // This scene name carries no level number; returning here leaves out the ball count as well.
    if (scene == "ilkLevel") return;
    NumaraYaz(scene, levelPos);
    NumaraYaz(std::to_string(toplar), topPos);
}

void OpenMenuSc::NumaraYaz(const std::string& levelismi, Vec3 LeveladPos) {
    const auto v = KontrolerSc::numberWithout(levelismi, "level");
    if (!v) {
        engine().log().error("the level intro cannot write \"" + levelismi + "\" as a number");
        return;
    }
    const std::string digits = std::to_string(*v);
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        // The cast turns a negative d into a huge index, so a minus sign fails the bounds test
        // too. A skipped digit still leaves its gap, because the position follows i.
        if (size_t(d) >= Sayilar.size() || !Sayilar[size_t(d)]) {
            engine().log().error("the level intro \"" + object().path() + "\" has no digit sprite " + std::to_string(d));
            continue;
        }
        Ref<SceneObject> go = engine().create("t_" + std::to_string(d));
        go->addComponent<SpriteRenderer>()->sprite = Sayilar[size_t(d)];
        // Parented first, because the scale and position set below are local to the parent.
        go->transform().setParent(&object(), true);
        YukariCek(*go);
        // Left-aligned: the number grows to the right of its anchor.
        go->transform().setLocalPosition({LeveladPos.x + 0.4f * float(i), LeveladPos.y, LeveladPos.z});
    }
}

void OpenMenuSc::YukariCek(SceneObject& go) {
    Ref<SpriteRenderer> sr = go.getComponent<SpriteRenderer>();
    sr->sortingLayer = "Menuler";
    sr->order = 255;
    go.transform().setLocalScale({0.6f, 0.6f, 0.6f});
}

}  // namespace tb
