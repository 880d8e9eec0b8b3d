/*
 * Runs one level from setup to win. onCreate adds bonus balls, makes the controller object and
 * collects the rig's children, which onStart then places and fills with text. During play TopAzalt
 * spends balls and KotuAzalt counts fallen bad guys; when the count matches the number found at
 * start, the win sequence begins. Its delayed steps reach the controller through kontroller(),
 * which searches by name each time.
 */
#include "TombikMainSc.h"

#include <string>

#include "DaireOk.h"
#include "KontrolerSc.h"
#include "TombikSc.h"
#include "game/ads/AdsCenter.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/store/Settings.h"

namespace tb {

void TombikMainSc::describe(TypeBuilder<TombikMainSc>& t) {
    t.field("TopSayisi", &TombikMainSc::TopSayisi)
        .method("addTextGiz", &TombikMainSc::addTextGiz)
        .method("KazandiSnows", &TombikMainSc::KazandiSnows)
        .method("OyunuKazandiInter", &TombikMainSc::OyunuKazandiInter)
        .method("NextMenu", &TombikMainSc::NextMenu);
}

void TombikMainSc::onCreate() {
    // Balls won by a rewarded video count from the very start, so the intro, which writes the
    // ball count when it starts, shows them too.
    Settings& st = engine().settings();
    // The stored grant is read and then set to 0, so it is spent once: loading the level again
    // starts without it. bonus_ keeps the number because onStart still has to choose whether to
    // show the bonus text.
    bonus_ = st.getInt("RewardEkle");
    if (bonus_ > 0) TopSayisi = addSaturated(TopSayisi, bonus_);
    st.setInt("RewardEkle", 0);

    Ref<SceneObject> k = engine().instantiateTemplate("Kontroller");
    // kontroller() and the hit sound in KotuCarpma find the controller by exactly this name.
    k->name = "Kontroller";
    k->transform().setPosition({0, 0, 0});

    // Copied first: detaching "KotuSay" below changes the child list.
    std::vector<SceneObject*> children = transform().children();
    for (SceneObject* c : children) {
        if (c->name == "BlazesPar") {
            const Vec3 p = transform().position();
            c->transform().setPosition({p.x, p.y, 0});
            snowparticl = c->getComponent<ParticleSystem>();
            // The particles stay off until a bonus in onStart or the win starts them.
            snowparticl->stop();
        } else if (c->name == "Canvas") {
            c->getComponent<Canvas>()->cameraSpace = true;
            for (SceneObject* u : c->transform().children()) {
                if (u->name == "leveltxt")
                    leveltxt = u->getComponent<TextLabel>();
                else if (u->name == "Image")
                    toptext = u->transform().child(0)->getComponent<TextLabel>();
                else if (u->name == "addtext")
                    addTextgo = u->ref();
            }
        } else if (c->name == "KotuSay") {
            SayacGo = c->ref();
            c->transform().setParent(nullptr);
            // This object is placed in viewport units, not world units; onStart replaces the
            // position once the ball counter's place is known.
            c->transform().setPosition({0.05f, 0.98f, 0});
        } else if (c->name == "topsayar") {
            TopSayar = c->ref();
        }
    }
}

void TombikMainSc::onStart() {
    PhysicsWorld::current().setGravity({0, -9.81f});

    Camera& cam = *Camera::main();
    const float left = cam.screenToWorld({0, 0, 5}).x;
    const float top = cam.screenToWorld({float(engine().screenWidth()), float(engine().screenHeight()), 5}).y;
    const Vec2 size = TopSayar->getComponent<SpriteRenderer>()->bounds().size();
    // The counter sits 0.7 of its sprite size in from the top left corner. With left -8, top 5 and
    // a 1 by 1 sprite it lands at (-7.3, 4.3), and SayacGo goes to the viewport point of (-7.1,
    // 4.7).
    const Vec3 counter{left + 0.7f * size.x, top - 0.7f * size.y, 0};
    TopSayar->transform().setPosition(counter);
    SayacGo->transform().setPosition(
        cam.worldToViewport({counter.x + 0.2f * size.x, counter.y + 0.4f * size.y, counter.z}));

    std::vector<SceneObject*> kotu;
    engine().findAllWithTag("Kotu", kotu);
    // The win target is fixed here; a bad guy added to the scene later does not raise it.
    Kotusay = int(kotu.size());

    if (bonus_ <= 0) {
        addTextgo->setActive(false);
    } else {
        snowparticl->play();
        // Two seconds on, addTextGiz hides the text and stops the particles started above.
        invoke("addTextGiz", 2);
    }
    toptext->text = std::to_string(TopSayisi);

    // The copy keeps the counter's look and is centred near the top edge, again in viewport units.
    Ref<SceneObject> levelSay = engine().instantiate(*SayacGo);
    levelSay->name = "LevelSay";
    levelSay->transform().setPosition({0.5f, 0.98f, 0});

    const std::string& scene = engine().sceneName();
    std::string label;
    if (scene != "ilkLevel") {
        // Each "level" in the scene name becomes "Level: " and other characters are copied, so
        // "level12" reads "Level: 12". The scene "ilkLevel" gets an empty label.
        for (size_t i = 0; i < scene.size();) {
            if (scene.compare(i, 5, "level") == 0) {
                label += "Level: ";
                i += 5;
            } else {
                label += scene[i++];
            }
        }
    }
    leveltxt->text = label;
}

int TombikMainSc::TopAzalt() {
    --TopSayisi;
    // With one ball left the text becomes 0 and the call returns 1. With none left the count goes
    // to -1, the text stays at 0 and the call returns 0.
    if (TopSayisi >= 0) toptext->text = std::to_string(TopSayisi);
    return TopSayisi + 1;
}

void TombikMainSc::KotuAzalt() {
    ++OluKotu;
    // Testing for equality lets the sequence below start only on the kill that completes the
    // count, not on a later call.
    if (OluKotu != Kotusay) return;
    startRoutine(NextLevel(2));
    find("Tombik")->getComponent<TombikSc>()->LevelKazandi();
    DaireOk& aim = *find("AtmaNoktasi")->getComponent<DaireOk>();
    aim.OyunBitti = true;
    aim.ToplariGizle();
    snowparticl->play();
    // OyunuKazandi is called twice after a win: by NextLevel at 2 seconds and by KazandiSnows at
    // 3.5. The ad call comes before both, at 1 second.
    invoke("KazandiSnows", 3.5f);
    invoke("OyunuKazandiInter", 1);
    kontroller().OyunuKazandiSES();
}

Routine TombikMainSc::NextLevel(float delay) {
    co_await wait(delay);
    NextMenu();
}

void TombikMainSc::NextMenu() { kontroller().OyunuKazandi(); }

void TombikMainSc::KazandiSnows() { kontroller().OyunuKazandi(); }

void TombikMainSc::OyunuKazandiInter() {
    // The first level shows no ad after its win, and a game without an AdsCenter skips it too.
    if (engine().sceneName() == "level1") return;
    if (AdsCenter* ads = AdsCenter::instance) ads->InterGoster();
}

void TombikMainSc::addTextGiz() {
    addTextgo->setActive(false);
    snowparticl->stop();
}

KontrolerSc& TombikMainSc::kontroller() const { return *find("Kontroller")->getComponent<KontrolerSc>(); }

}  // namespace tb
