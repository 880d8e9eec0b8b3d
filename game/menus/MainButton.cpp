/*
 * Drives one main menu button, whose action is picked by its object's name. With no touches, a
 * mouse press plays the click and runs DokunmaBitti at once; touches go through
 * ButtonTouch::eachTouch, which keeps DokunmaID and calls Basladi, UzakSurtundu or DokunmaBitti.
 * DokunmaBitti walks a chain of names whose order decides what still works while the exit dialog
 * is open. The rest look is captured in onStart, before a frame can change it.
 */
#include "MainButton.h"

#include "SesAnahtari.h"

#include <nlohmann/json.hpp>

#include "ButtonTouch.h"
#include "KontrolerMain.h"
#include "game/ads/AdsCenter.h"
#include "game/level/KontrolerSc.h"
#include "game/level/SesCal.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"
#include "platform/services/WebLink.h"
#include "platform/store/Settings.h"

namespace tb {

void MainButton::describe(TypeBuilder<MainButton>& t) {
    t.field("DokunmaID", &MainButton::DokunmaID)
        .field("BasmaSesi", &MainButton::BasmaSesi)
        .method("Basladi", &MainButton::Basladi)
        .method("Surtundu", &MainButton::Surtundu)
        .method("UzakSurtundu", &MainButton::UzakSurtundu)
        .method("DokunmaBitti", &MainButton::DokunmaBitti);
}

void MainButton::onStart() {
    look.take(transform());
    DokunmaID = -1;
    // The other buttons never look up the two icons and their refs stay empty, so SesAc and
    // SesKapat, which use them unchecked, must not run there.
    if (object().name != "ses") return;
    SesAktifGo = transform().find("acik");
    SesKapaliGo = transform().find("kapali");
    // Only a stored 2 starts muted; 0, 1 or another number starts with sound on.
    if (engine().settings().getInt("Sesvar") == 2) {
        KontrolerSc::SesAcik = false;
        SesKapat();
    } else {
        KontrolerSc::SesAcik = true;
        SesAc();
    }
}

void MainButton::onFrame() {
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (!coll) return;
    const Input& in = engine().input();
    if (in.touchCount() < 1) {
        // The mouse acts on the press itself: no press look and no release step.
        if (in.mouseDown() && coll->overlapPoint(ButtonTouch::toWorld(in.mousePosition()).xy())) {
            basmaSesiCal(BasmaSesi);
            DokunmaBitti();
        }
        return;
    }
    ButtonTouch::eachTouch(in, *coll, DokunmaID, *this);
}

void MainButton::Basladi() {
    Buyut();
    basmaSesiCal(BasmaSesi);
}
void MainButton::Surtundu() { Buyut(); }
void MainButton::UzakSurtundu() { Kucult(); }

void MainButton::DokunmaBitti() {
    // Comes before the name checks, so the button is back at rest even when the open dialog makes
    // it return without acting.
    Kucult();
    const std::string& ad = object().name;
    // The sound switch and the dialog's own buttons work with the dialog open; the rest wait.
    if (ad == "ses") {
        sesDegistir();
    } else if (ad == "yes") {
        if (AdsCenter::instance) AdsCenter::instance->bannerYoket();
        engine().quit();
    } else if (ad == "no") {
        find("MainKontroler")->getComponent<KontrolerMain>()->ExitMenuGotur();
    } else if (KontrolerMain::RenderAktif) {
        return;
    } else if (ad == "exit") {
        find("MainKontroler")->getComponent<KontrolerMain>()->ExitMenuGetir();
    } else if (ad == "video") {
        engine().loadScene("Hikaye1");
    } else if (ad == "levels") {
        // The time scale belongs to the engine, not the scene, so it is set back to normal speed
        // before the load.
        engine().time().timeScale = 1;
        engine().loadScene("LevelSec");
    } else if (ad == "others" || ad == "kardesoyun") {
        linkAc("otherGame");
    } else if (ad == "policy") {
        linkAc("privacyPolicy");
    } else if (ad == "NoAds") {
        linkAc("developerPage");
    } else if (ad == "play") {
        engine().time().timeScale = 1;
        // These two are static and outlive a scene, so a new run clears the star total and the
        // pause flag first.
        KontrolerSc::ToplamYildiz = 0;
        KontrolerSc::GamePaused = false;
        const int n = engine().settings().getInt("KaldigimLevel");
        // 0 and 1 both give "level1"; 7 gives "level7".
        const std::string kaldigim = "level" + std::to_string(n < 2 ? 1 : n);
        // A stored number with no level behind it (an old or edited store) starts from the first.
        engine().loadScene(engine().resources().hasScene(kaldigim) ? kaldigim : "level1");
    }
}

// The tb:: is needed: inside the class the plain name finds this member, which takes no arguments,
// and hides the free template. That template is a friend, so it may use the private members.
void MainButton::sesDegistir() { tb::sesDegistir(*this, engine().settings()); }

// The two icons sit on top of each other; only the one for the current state shows, so the
// switch always reads plainly as on or off.
void MainButton::SesAc() {
    // Switches the icons only; KontrolerSc::SesAcik is set separately, as onStart does.
    SesAktifGo->setActive(true);
    SesKapaliGo->setActive(false);
}

void MainButton::SesKapat() {
    SesAktifGo->setActive(false);
    SesKapaliGo->setActive(true);
}

void MainButton::Buyut() { look.buyut(transform()); }
void MainButton::Kucult() { look.kucult(transform()); }

void MainButton::linkAc(const std::string& key) {
    const nlohmann::json links = engine().resources().readJson("", "links");
    const auto it = links.find(key);
    // An absent key or a value that is not a string is logged and opens nothing, so the
    // get<std::string>() below cannot fail on the type.
    if (it == links.end() || !it->is_string()) {
        engine().log().error("links.json: missing the address \"" + key + "\"");
        return;
    }
    WebLink::open(it->get<std::string>(), engine().log());
}

}  // namespace tb
