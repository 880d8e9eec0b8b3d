#include "KontrolerSc.h"

#include <charconv>

#include "NextMenuSc.h"
#include "game/ads/AdsCenter.h"
#include "game/menus/MenuXsc.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tb {

void KontrolerSc::describe(TypeBuilder<KontrolerSc>& t) {
    t.field("MenuAcik", &KontrolerSc::MenuAcik)
        .field("Sesler", &KontrolerSc::Sesler)
        .method("OyunuDondur", &KontrolerSc::OyunuDondur)
        .method("OyunDevam", &KontrolerSc::OyunDevam)
        .method("OyunuKazandi", &KontrolerSc::OyunuKazandi)
        .method("OyunuKazandiSES", &KontrolerSc::OyunuKazandiSES)
        .method("OyunuKaybetti", &KontrolerSc::OyunuKaybetti);
}

std::optional<int> KontrolerSc::numberWithout(std::string_view name, std::string_view word) {
    // Fits any level name without touching the heap.
    char rest[64];
    size_t n = 0;
    for (size_t i = 0; i < name.size();) {
        if (!word.empty() && name.substr(i, word.size()) == word) {
            i += word.size();
            continue;
        }
        if (n == sizeof rest) return std::nullopt;
        rest[n++] = name[i++];
    }
    int v = 0;
    auto [end, ec] = std::from_chars(rest, rest + n, v);
    if (ec != std::errc() || end != rest + n || n == 0) return std::nullopt;
    return v;
}

void KontrolerSc::onStart() {
    ToplamYildiz = 0;
    engine().time().timeScale = 1;
    interstYukle();
    if (SesAcik) object().getComponent<AudioSource>()->play();

    const std::string& scene = engine().sceneName();
    if (scene.find("level") != std::string::npos)
        if (auto n = numberWithout(scene, "level")) engine().settings().setInt("KaldigimLevel", *n);

    for (SceneObject* c : transform().children()) {
        if (c->name == "OpenMenu") {
            OpenMenu = c->ref();
            toCamera(*c);
        } else if (c->name == "PauseMenu") {
            PauseMenu = c->ref();
        } else if (c->name == "PauseButt") {
            PauseButt = c->ref();
        } else if (c->name == "LostMenu") {
            LostMenu = c->ref();
        } else if (c->name == "NextMenu") {
            NextMenu = c->ref();
        }
    }
    if (Camera::main()->orthographicSize > 4) {
        const Vec3 big{1.25f, 1.25f, 1.25f};
        NextMenu->transform().setLocalScale(big);
        LostMenu->transform().setLocalScale(big);
        PauseMenu->transform().setLocalScale(big);
    }
    for (SceneObject* menu : {PauseMenu.get(), LostMenu.get(), NextMenu.get()})
        if (Ref<MenuXsc> frame = menu->getComponentInChildren<MenuXsc>()) frame->Cercevele();
    PauseMenu->setActive(false);
    LostMenu->setActive(false);
    NextMenu->setActive(false);
    Oranla();

    // The flag outlives scenes: the first level, with no intro to clear it, must clear it itself
    // (a video closed early reloads a level with it still set by the lose menu).
    const bool introsuz = scene == "ilkLevel";
    OpenMenu->setActive(!introsuz);
    GamePaused = !introsuz;
}

void KontrolerSc::onFrame() {
    if (engine().input().backPressed()) OyunuDondur();
}

// After the frame's hooks, so the camera has taken the new window, or slid along a wide level,
// before the button is fitted.
void KontrolerSc::onAfterFrame() {
    const Camera& cam = *Camera::main();
    const Vec3 at = cam.transform().position();
    if (cam.pixelWidth() != oranlananW_ || cam.pixelHeight() != oranlananH_ || cam.viewSize() != oranlananBoy_ ||
        SafeArea::current() != oranlananKenar_ || at.x != oranlananYer_.x || at.y != oranlananYer_.y)
        Oranla();
}

void KontrolerSc::interstYukle() {
    // A level started on its own (the runner, a test) has no ad manager: it simply shows no ads.
    AdsCenter* ads = AdsCenter::instance;
    if (!ads) return;
    ads->ReklamCache();
    const std::string& scene = engine().sceneName();
    if (scene.find("AnaMenu") != std::string::npos || scene.find("LevelSec") != std::string::npos)
        ads->bannerGoster();
    else
        ads->bannerGizle();
}

// The pause button sits in the middle of a square cell in the top-right corner (of the screen's
// safe part); the cell is a larger share of the width on narrow screens.
void KontrolerSc::Oranla() {
    Camera& cam = *Camera::main();
    oranlananW_ = cam.pixelWidth();
    oranlananH_ = cam.pixelHeight();
    oranlananBoy_ = cam.viewSize();
    oranlananKenar_ = SafeArea::current();
    oranlananYer_ = cam.transform().position();
    const float w = float(cam.pixelWidth()), h = float(cam.pixelHeight());
    const Vec2 topLeft = oranlananKenar_.pixel({0, 1}, w, h), topRight = oranlananKenar_.pixel({1, 1}, w, h);
    const float left = cam.screenToWorld({topLeft.x, topLeft.y, 0}).x;
    const Vec3 right = cam.screenToWorld({topRight.x, topRight.y, 0});
    const int screen = engine().screenWidth();
    const float divisor = screen < 400 ? 6.f : screen < 700 ? 8.f : 10.f;
    const float u = (right.x - left) / divisor;
    Transform& t = PauseButt->transform();
    t.setLocalScale({0.48f * u, 0.48f * u, 1});
    t.setPosition({right.x - 0.5f * u, right.y - 0.5f * u, 0});
}

void KontrolerSc::toCamera(SceneObject& overlay) {
    const Vec3 c = Camera::main()->object().transform().position();
    overlay.transform().setPosition({c.x, c.y, 0});
}

void KontrolerSc::SesVer(int SesNo) {
    if (!SesAcik) return;
    // A sound index the template has no clip for is a content mistake; it must not stop the
    // caller (the lose menu opens right after its sound).
    if (SesNo < 0 || size_t(SesNo) >= Sesler.size() || !Sesler[size_t(SesNo)]) {
        engine().log().error("\"" + object().path() + "\" has no sound " + std::to_string(SesNo));
        return;
    }
    Audio::current().playOneShot(Sesler[size_t(SesNo)], transform().position());
}

void KontrolerSc::OyunuDondur() {
    if (MenuAcik) return;
    MenuAcik = true;
    PauseMenu->setActive(true);
    // The video button waits out of the world until the menu first opens (see the template).
    if (Ref<SceneObject> video = PauseMenu->transform().find("reeklamizle")) video->setActive(true);
    GamePaused = true;
    toCamera(*PauseMenu);
}

bool KontrolerSc::onlyPaused() const {
    return MenuAcik && PauseMenu->activeSelf() && !NextMenu->activeSelf() && !LostMenu->activeSelf();
}

void KontrolerSc::OyunDevam() {
    MenuAcik = false;
    PauseMenu->setActive(false);
    OpenMenu->setActive(false);
    LostMenu->setActive(false);
    GamePaused = false;
    const Son son = bekleyenSon_;
    bekleyenSon_ = Son::Yok;
    if (son == Son::Kazandi) OyunuKazandi();
    if (son == Son::Kaybetti) OyunuKaybetti();
}

void KontrolerSc::OyunuKazandi() {
    if (MenuAcik) {
        if (onlyPaused()) bekleyenSon_ = Son::Kazandi;
        return;
    }
    MenuAcik = true;
    NextMenu->setActive(true);
    GamePaused = true;
    NextMenu->getComponent<NextMenuSc>()->YildizYap();
    toCamera(*NextMenu);
}

void KontrolerSc::OyunuKazandiSES() {
    if (SesAcik) SesVer(3);
}

void KontrolerSc::OyunuKaybetti() {
    if (MenuAcik) {
        if (onlyPaused() && bekleyenSon_ == Son::Yok) bekleyenSon_ = Son::Kaybetti;
        return;
    }
    MenuAcik = true;
    interstYukle();
    if (SesAcik) SesVer(4);
    LostMenu->setActive(true);
    toCamera(*LostMenu);
    GamePaused = true;
}

void addLevelFlags(Engine& e) {
    e.addFlag("SesAcik", [] { return nlohmann::json(KontrolerSc::SesAcik); });
    e.addFlag("GamePaused", [] { return nlohmann::json(KontrolerSc::GamePaused); });
    e.addFlag("ToplamYildiz", [] { return nlohmann::json(KontrolerSc::ToplamYildiz); });
}

}  // namespace tb
