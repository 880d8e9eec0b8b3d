#include "LevelSc.h"

#include <cmath>
#include <string>

#include "ButtonTouch.h"
#include "game/level/KontrolerSc.h"
#include "game/level/LevelKontrol.h"
#include "game/level/SesCal.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tb {

void LevelSc::describe(TypeBuilder<LevelSc>& t) {
    t.field("Sayilar", &LevelSc::Sayilar)
        .field("BasmaSesi", &LevelSc::BasmaSesi)
        .method("KilitAc", &LevelSc::KilitAc)
        .method("Surtundu", &LevelSc::Surtundu)
        .method("UzakSurtundu", &LevelSc::UzakSurtundu);
}

LevelKontrol& LevelSc::sayac() const { return *find("LevelKontrolER")->getComponent<LevelKontrol>(); }

void LevelSc::onStart() {
    const std::string& ad = object().name;
    const auto n = KontrolerSc::numberWithout(ad, "level_");
    if (!n) {
        engine().log().error("level button \"" + object().path() + "\" has no level number in its name");
        return;
    }
    // "level_7" keeps its stars under "level7star".
    const int stars = engine().settings().getInt("level" + std::to_string(*n) + "star");
    if (stars > 0) sayac().YildizArtir(stars);
    levelkilit = transform().find("levelkilit");
    yildizlariGoster(stars);
    rakamlariYaz(*n);
    DokunmaID = -1;
    Orjinalboy = transform().localScale().x;
    if (ad == "level_98") sayac().SandikGoster();
    // Every level is open from the start; stored progress only marks where to carry on.
    KilitAc();
    if (*n == siradakiLevel(engine().settings().getInt("sonLevel"))) SiradakiYap();
}

// "sonLevel" is the level after the furthest one won, so it is the one to play next; with
// nothing won yet, the first.
int LevelSc::siradakiLevel(int sonLevel) { return sonLevel < 2 ? 1 : sonLevel; }

// The level to play next stands out: a little larger and green, so the eye finds it at
// once among a hundred.
void LevelSc::SiradakiYap() {
    Orjinalboy *= kSiradakiBoy;
    Kucult();
    if (Ref<SceneObject> zemin = transform().find("Zemin"))
        if (Ref<SpriteRenderer> sr = zemin->getComponent<SpriteRenderer>()) sr->color = kSiradakiRenk;
}

// Slot j shows its earned star (child j + 3) when j <= stars, else its empty one (child j).
void LevelSc::yildizlariGoster(int stars) {
    int gizle[3];
    if (stars <= 0)
        gizle[0] = 4, gizle[1] = 5, gizle[2] = 6;
    else if (stars == 2)
        gizle[0] = 1, gizle[1] = 2, gizle[2] = 6;
    else if (stars == 3)
        gizle[0] = 1, gizle[1] = 2, gizle[2] = 3;
    else
        gizle[0] = 1, gizle[1] = 5, gizle[2] = 6;
    for (SceneObject* c : transform().children()) {
        if (c->name.find("yildiz_") == std::string::npos) continue;
        const auto k = KontrolerSc::numberWithout(c->name, "yildiz_");
        for (int g : gizle)
            if (k == g) c->setActive(false);
    }
}

// The number is centred over the button, smaller the more digits it has.
void LevelSc::rakamlariYaz(int level) {
    const std::string digits = std::to_string(level);
    const size_t count = digits.size();
    const float scale = count == 2 ? 0.9f : 0.7f;
    const float spacing = count == 2 ? 0.7f : 0.47f;
    const float first = -spacing * float(count - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int d = digits[i] - '0';
        if (size_t(d) >= Sayilar.size() || !Sayilar[size_t(d)]) {
            engine().log().error("level button \"" + object().path() + "\" has no digit sprite " + std::to_string(d));
            continue;
        }
        Ref<SceneObject> go = engine().create("t_" + std::to_string(d));
        go->addComponent<SpriteRenderer>()->sprite = Sayilar[size_t(d)];
        go->transform().setParent(&object(), true);
        YukariCek(*go);
        Transform& t = go->transform();
        if (count > 1) t.setLocalScale({scale, scale, scale});
        t.setLocalPosition({first + spacing * float(i), 0.45f, 0});
    }
}

void LevelSc::onFrame() {
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (Kilitli || !coll) return;
    if (engine().input().touchCount() < 1)
        mouseYolu(*coll);
    else
        dokunmaYolu(*coll);
}

void LevelSc::mouseYolu(const Collider2D& coll) {
    const Input& in = engine().input();
    const Vec2 ekran = in.mousePosition();
    wp3 = ButtonTouch::toWorld(ekran);
    wp2 = wp3.xy();
    if (in.mouseDown() && coll.overlapPoint(wp2)) {
        MouseDn = true;
        Basladi({ekran.x, ekran.y, 0});
    }
    if (!MouseDn) return;
    if (in.mouseUp() && coll.overlapPoint(wp2)) {
        MouseDn = false;
        Bitti({ekran.x, ekran.y, 0});
    }
    if (MouseDn && !coll.overlapPoint(wp2)) {
        MouseDn = false;
        Kucult();
    }
}

void LevelSc::dokunmaYolu(const Collider2D& coll) {
    const Touch& t = engine().input().touch(0);
    wp3 = ButtonTouch::toWorld(t.position);
    wp2 = wp3.xy();
    const Vec3 ekran{t.position.x, t.position.y, 0};
    switch (ButtonTouch::step(t, coll.overlapPoint(wp2), DokunmaID)) {
        case PressStep::Press:
            if (t.phase == TouchPhase::Began)
                Basladi(ekran);
            else
                Surtundu();
            break;
        case PressStep::DragOff: Kucult(); break;
        case PressStep::Release: Bitti(ekran); break;
        case PressStep::None: break;
    }
}

void LevelSc::Basladi(Vec3 konum) {
    ilkKonum3 = konum;
    Buyut();
    basmaSesiCal(BasmaSesi);
}

void LevelSc::Surtundu() { Buyut(); }
void LevelSc::UzakSurtundu() { Kucult(); }

void LevelSc::Bitti(Vec3 konum) {
    Kucult();
    // Both ends through the camera as it is now: the difference is the finger's own travel,
    // however far the strip slid meanwhile.
    const Camera& cam = *Camera::main();
    const float dx = cam.screenToWorld(konum).x - cam.screenToWorld(ilkKonum3).x;
    if (std::fabs(dx) >= 0.5f) return;  // a scroll, not a tap
    const auto n = KontrolerSc::numberWithout(object().name, "level_");
    if (n) engine().loadScene("level" + std::to_string(*n));
}

void LevelSc::KilitAc() {
    Kilitli = false;
    if (levelkilit) levelkilit->setActive(false);
    for (SceneObject* c : transform().children())
        if (c->name.find("t_") != std::string::npos) SilikDegil(*c);
}

void LevelSc::Buyut() { transform().setLocalScale(Vec3{1, 1, 1} * (Orjinalboy * 1.1f)); }
void LevelSc::Kucult() { transform().setLocalScale(Vec3{1, 1, 1} * Orjinalboy); }

void LevelSc::YukariCek(SceneObject& go) {
    Ref<SpriteRenderer> sr = go.getComponent<SpriteRenderer>();
    sr->sortingLayer = "ForeGround";
    sr->order = 10;
}

void LevelSc::SilikDegil(SceneObject& go) {
    if (Ref<SpriteRenderer> sr = go.getComponent<SpriteRenderer>()) sr->color = {1, 1, 1, 1};
}

}  // namespace tb
