#include "PauseSc.h"

#include "SesAnahtari.h"

#include <functional>
#include <string_view>

#include "ButtonTouch.h"
#include "game/ads/AdsCenter.h"
#include "game/level/KontrolerSc.h"
#include "game/level/SesCal.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tb {

namespace {

// Field values set from code need no assets or object paths.
struct NoAssets : FieldIO {
    SpriteRef sprite(const std::string&) override { return {}; }
    ClipRef clip(const std::string&) override { return {}; }
    void deferObject(const std::string&, std::function<void(SceneObject*)>) override {}
};

}  // namespace

void PauseSc::describe(TypeBuilder<PauseSc>& t) {
    t.field("ToplamLevel", &PauseSc::ToplamLevel)
        .field("DokunmaID", &PauseSc::DokunmaID)
        .field("BasmaSesi", &PauseSc::BasmaSesi)
        .method("Basladi", &PauseSc::Basladi)
        .method("Surtundu", &PauseSc::Surtundu)
        .method("UzakSurtundu", &PauseSc::UzakSurtundu)
        .method("DokunmaBitti", &PauseSc::DokunmaBitti)
        .method("rewardGeldiGizle", &PauseSc::rewardGeldiGizle)
        .method("rewardGeldiBitti", &PauseSc::rewardGeldiBitti)
        .method("rewardODULVER", &PauseSc::rewardODULVER);
}

void PauseSc::onStart() {
    look.Kir = {0.8f, 0.8f, 0.8f, 1};
    look.take(transform());
    DokunmaID = -1;
    const std::string& ad = object().name;
    if (ad == "ses") {
        SesAktifGo = transform().find("acik");
        SesKapaliGo = transform().find("kapali");
        if (KontrolerSc::SesAcik)
            SesAc();
        else
            SesKapat();
    } else if (ad == "reeklamizle") {
        SesAktifGo = transform().find("ikon");
        if (SesAktifGo) engine().log().info("ikon var");
        SesKapaliGo = transform().find("rotater");
        if (SesKapaliGo) engine().log().info("rotater var");
        // The button shows the spinner until a video is ready, so it never promises one
        // that is not there.
        videoGoster(AdsCenter::instance && AdsCenter::instance->isRewardLoaded());
    }
}

void PauseSc::onFrame() {
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (!coll) return;
    const Input& in = engine().input();
    if (in.touchCount() < 1) {
        const bool inside = coll->overlapPoint(ButtonTouch::toWorld(in.mousePosition()).xy());
        if (in.mouseDown() && inside) Basladi();
        if (in.mouseUp()) {
            // A release off the button only drops the press look.
            if (inside)
                DokunmaBitti();
            else
                Kucult();
        }
        return;
    }
    ButtonTouch::eachTouch(in, *coll, DokunmaID, *this);
}

void PauseSc::Basladi() {
    Buyut();
    basmaSesiCal(BasmaSesi);
}
void PauseSc::Surtundu() { Buyut(); }
void PauseSc::UzakSurtundu() { Kucult(); }

KontrolerSc& PauseSc::kontroller() const { return *find("Kontroller")->getComponent<KontrolerSc>(); }

void PauseSc::DokunmaBitti() {
    const std::string& ad = object().name;
    Time& time = engine().time();
    const std::string& scene = engine().sceneName();
    if (ad == "LevelBasla") {
        if (scene == "level99") bossuBaslat();
        time.timeScale = 1;
        Kucult();
        kontroller().OyunDevam();
    } else if (ad == "PauseButt") {
        Kucult();
        KontrolerSc& k = kontroller();
        k.OyunuDondur();
        k.MenuAcik = true;
        time.timeScale = 0;
    } else if (ad == "continue") {
        time.timeScale = 1;
        Kucult();
        kontroller().OyunDevam();
    } else if (ad == "next") {
        if (scene == "ilkLevel") {
            sahneyeGit("level1");
        } else if (auto n = KontrolerSc::numberWithout(scene, "level")) {
            sahneyeGit(sonrakiLevel(*n));
        } else {
            Kucult();
            engine().log().error("\"next\" in \"" + scene + "\", which is not a numbered level");
        }
    } else if (ad == "home") {
        sahneyeGit("AnaMenu");
    } else if (ad == "reply") {
        sahneyeGit(scene);
    } else if (ad == "reeklamizle") {
        Log& log = engine().log();
        log.info("reeklamizle basıldı");
        AdsCenter* ads = AdsCenter::instance;
        if (ads && ads->isRewardLoaded()) {
            log.info("reeklam video yuklenmiş");
            ads->RewardGoster();
        } else {
            log.info("reklam yok, uzak çağır");
            if (ads) ads->RewardLoadUzak();
        }
        time.timeScale = 1;
        Kucult();
    } else if (ad == "ses") {
        sesDegistir();
        Kucult();
    } else {
        Kucult();
    }
}

// Level numbers may have gaps (the boss waits at 99 after the last regular level), so a won level
// leads on to the next one that is built. With none above, the following number is asked for,
// and its load is refused and logged as for any missing scene.
std::string PauseSc::sonrakiLevel(int n) const {
    for (int k = n + 1; k <= n + kLevelAraligi; ++k)
        if (engine().resources().hasScene("level" + std::to_string(k))) return "level" + std::to_string(k);
    return "level" + std::to_string(n + 1);
}

void PauseSc::sahneyeGit(const std::string& scene) {
    Kucult();
    if (!engine().loadScene(scene)) return;
    // The next scene must never start frozen or with aiming blocked.
    KontrolerSc::GamePaused = false;
    engine().time().timeScale = 1;
}

// Tells the boss through its registered field: the menus know the boss only by name.
void PauseSc::bossuBaslat() {
    Ref<SceneObject> boss = find("bigboss");
    if (!boss) return;
    for (auto& c : boss->components()) {
        if (c->removed() || std::string_view(c->typeName()) != "BigBossSc") continue;
        if (const FieldDesc* f = c->type().field("Aktif")) {
            NoAssets io;
            f->set(*c, true, io);
            return;
        }
    }
    engine().log().error("\"" + boss->path() + "\" has no BigBossSc to start");
}

void PauseSc::sesDegistir() { tb::sesDegistir(*this, engine().settings()); }

// One icon at a time, so the switch always reads plainly as on or off.
void PauseSc::SesAc() {
    SesAktifGo->setActive(true);
    SesKapaliGo->setActive(false);
    Ref<AudioSource> muzik = find("Kontroller")->getComponent<AudioSource>();
    // Already playing (the level started it): the music goes on rather than starting over.
    if (!muzik->isPlaying()) muzik->play();
}

void PauseSc::SesKapat() {
    SesAktifGo->setActive(false);
    SesKapaliGo->setActive(true);
    find("Kontroller")->getComponent<AudioSource>()->stop();
}

void PauseSc::videoGoster(bool hazir) {
    if (SesAktifGo) SesAktifGo->setActive(hazir);
    if (SesKapaliGo) SesKapaliGo->setActive(!hazir);
}

void PauseSc::rewardGeldiGizle() {
    if (object().name == "reeklamizle") videoGoster(true);
}

void PauseSc::rewardGeldiBitti() {
    if (object().name == "reeklamizle") videoGoster(false);
}

void PauseSc::rewardODULVER() {
    KontrolerSc::GamePaused = false;
    engine().time().timeScale = 1;
    engine().loadScene(engine().sceneName());
}

void PauseSc::Buyut() { look.buyut(transform()); }
void PauseSc::Kucult() { look.kucult(transform()); }

}  // namespace tb
