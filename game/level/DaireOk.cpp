/*
 * Turns a press near this object into a launch velocity, previews the flight with dots, throws on
 * release and later decides whether the level is lost. onFrame leads one aim through ParmakDown,
 * ParmakDrag and ParmakUp; Basladi marks the aim as open, and shotForce carries the velocity from
 * the drag to TekTopAt. TopBitti closes aiming once the balls run out. From then on
 * oyunuKaybettiMi calls itself again each second until things come to rest or its patience ends.
 */
#include "DaireOk.h"

#include "DeadEnd.h"
#include "KartopEriyor.h"
#include "KontrolerSc.h"
#include "TombikMainSc.h"
#include "TombikSc.h"
#include "game/scenery/FadeBuyut.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace tb {

namespace {

// A press counts when it begins this close to the throwing point, in world units.
constexpr float kPressReach = 25;
// With the shooting powers at 4, this cap is reached when the finger is 6 units from the throwing
// point.
constexpr float kMaxLaunchSpeed = 24;
constexpr int kDinamitYedegi = 3;  // sticks made ready at the start; a level rarely gives more
const Vec3 kHandPosition{-0.9269099f, -0.0732758f, 0};

// True as soon as one body is faster than the threshold; an empty list counts as being at rest.
bool anyMoving(const std::vector<SceneObject*>& objects, float threshold) {
    for (SceneObject* o : objects)
        // Something without a body cannot move on its own; it must not stall the check for good.
        if (Rigidbody2D* body = o->getComponent<Rigidbody2D>().get())
            if (body->velocity().length() > threshold) return true;
    return false;
}

}  // namespace

// Countdown, KolSalladi, DukkaniKapat and oyunuKaybettiMi are also started by these strings
// through invoke and invokeRepeating, so a rename must change both places.
void DaireOk::describe(TypeBuilder<DaireOk>& t) {
    describePool(t);
    t.field("DinamitAktif", &DaireOk::DinamitAktif)
        .field("Makineli", &DaireOk::Makineli)
        .field("OyunBitti", &DaireOk::OyunBitti)
        .field("dotSeparation", &DaireOk::dotSeparation)
        .field("dotShift", &DaireOk::dotShift)
        .method("ToplariGizle", &DaireOk::ToplariGizle)
        .method("dinamitGoster", &DaireOk::dinamitGoster)
        .method("dinamitGizle", &DaireOk::dinamitGizle)
        .method("DukkaniKapat", &DaireOk::DukkaniKapat)
        .method("oyunuKaybettiMi", &DaireOk::oyunuKaybettiMi)
        .method("KenarDeadEnds", &DaireOk::KenarDeadEnds)
        .method("Countdown", &DaireOk::Countdown)
        .method("KolSalladi", &DaireOk::KolSalladi);
}

void DaireOk::onCreate() { KenarDeadEnds(); }

void DaireOk::onStart() {
    DepoDoldur("top", 25, true);
    Transform& t = transform();
    Kartopu = t.find("Kartopu");
    Eltop = t.find("Eltop");
    Eltop->setActive(false);
    EltopD = t.find("EltopD");
    DinamitTop = t.find("Dinamitli");
    Traj = t.find("trajector");
    NoktalarGo = t.find("Noktalar");
    // Starting with the stick makes Eltop and EltopD the same object; the plain hand ball was
    // already hidden above and stays so.
    if (DinamitAktif) {
        Eltop = EltopD;
    } else {
        EltopD->setActive(false);
        Eltop->setActive(true);
    }
    DinamitTop->setActive(false);
    // The stick's fade is readied on the template (which never wakes), so the copies have it.
    FadeBuyut::hazirla(*DinamitTop);
    dinamitler_.doldur(DinamitTop, kDinamitYedegi);
    Kartopu->setActive(false);
    TombikKod = find("Tombik")->getComponent<TombikSc>();
    MainsC = t.parentObject()->getComponent<TombikMainSc>();
    // Without a template dot the list stays empty, and the loop in ParmakDrag has nothing to
    // place.
    if (Traj) {
        dots.reserve(size_t(NoktaSayisi));
        for (int i = 0; i < NoktaSayisi; ++i) {
            Ref<SceneObject> dot = engine().instantiate(*Traj, NoktalarGo.get());
            dot->transform().setPosition({0, 0, 0});
            dots.push_back(dot);
        }
        Traj->setActive(false);
        NoktalarGo->setActive(false);
    }
    for (auto* list : {&kotular_, &hareketliler_, &aktifler_, &eskiler_}) list->reserve(64);
    dugmeler_.reserve(8);
}

// ---------------------------------------------------------------- input

// A press that lands on a menu button (the pause button above all) belongs to the button:
// it must not also aim and spend a ball.
bool DaireOk::yakin(Vec3 p) {
    if (distance(Vec3{p.x, p.y, 0}, transform().position()) >= kPressReach) return false;
    PhysicsWorld& world = PhysicsWorld::current();
    // Zero means the mask has not been looked up yet.
    if (!dugmeMaskesi_) dugmeMaskesi_ = world.layerMask("UI");
    world.overlapCircleAll({p.x, p.y}, 0.001f, dugmeMaskesi_, dugmeler_);
    for (auto& c : dugmeler_)
        if (c && c->isActiveAndEnabled()) return false;
    return true;
}

void DaireOk::onFrame() {
    if (KontrolerSc::GamePaused) {
        // A menu that opens in mid-aim ends the aim; its release must not throw afterwards.
        if (Basladi) NisanBirak();
        return;
    }
    Input& in = engine().input();
    const Camera& cam = *Camera::main();
    if (in.touchCount() > 0) {
        const Touch& touch = in.touch(0);
        Vec3 p = cam.screenToWorld({touch.position.x, touch.position.y, 0});
        if (touch.phase == TouchPhase::Began && yakin(p)) {
            Basladi = true;
            ParmakDown();
        }
        // The system took the finger away (a call, a gesture): no throw, and no later one.
        if (Basladi && touch.phase == TouchPhase::Canceled) {
            NisanBirak();
            return;
        }
        // Runs on the press frame too, and before the release is handled, so shotForce already
        // matches the finger's latest position when ParmakUp throws.
        if (Basladi) ParmakDrag(p);
        if (Basladi && touch.phase == TouchPhase::Ended) {
            ParmakUp();
            Basladi = false;
        }
    } else {
        Vec2 m = in.mousePosition();
        Vec3 p = cam.screenToWorld({m.x, m.y, 0});
        if (in.mouseDown() && yakin(p)) {
            Basladi = true;
            ParmakDown();
        }
        if (Basladi) ParmakDrag(p);
        if (Basladi && in.mouseUp()) {
            ParmakUp();
            Basladi = false;
        }
    }
}

void DaireOk::ParmakDown() {
    if (TopBitti) return;
    TombikKod->MutluEt();
    TombikKod->TrailerGizle();
    NoktalarGo->setActive(true);
}

void DaireOk::NisanBirak() {
    Basladi = false;
    NoktalarGo->setActive(false);
    TombikKod->MutluBirak();
}

void DaireOk::ParmakDrag(Vec3 p) {
    if (TopBitti) return;
    Vec3 o = transform().position();
    shotForce = {(p.x - o.x) * shootingPowerX, (p.y - o.y) * shootingPowerY};
    // Scaling the whole vector keeps the direction. A finger 3 right and 4 up gives (12, 16),
    // length 20, which passes unchanged; 6 right and 8 up gives (24, 32), length 40, which is cut
    // to (14.4, 19.2).
    if (shotForce.sqrLength() > kMaxLaunchSpeed * kMaxLaunchSpeed) shotForce = shotForce.normalized() * kMaxLaunchSpeed;
    // Each dot is where a ball launched now would be that many physics steps later.
    float g = PhysicsWorld::current().gravity().y;
    float step = engine().time().fixedDeltaTime;
    for (size_t i = 0; i < dots.size(); ++i) {
        // With separation and shift both 2, dot 0 lies 2 steps ahead, dot 1 lies 4 and dot 29 lies
        // 60. The curve fits the real flight because TekTopAt launches from the same point with
        // shotForce and a gravity scale of 1.
        float tau = (dotSeparation * float(i) + dotShift) * step;
        dots[i]->transform().setPosition({o.x + shotForce.x * tau, o.y + shotForce.y * tau + 0.5f * g * tau * tau, 0});
    }
}

void DaireOk::ParmakUp() {
    if (TopBitti) return;
    // A result of 0 or less throws nothing and closes aiming. A result of 1 still throws, but
    // DukkaniKapat follows 0.1 seconds later, after this throw has gone out.
    int n = MainsC->TopAzalt();
    if (n <= 0) {
        Eltop->setActive(false);
        EltopD->setActive(false);
        // The dots of this press would otherwise stay on screen for the rest of the level.
        NoktalarGo->setActive(false);
        TombikKod->MutsuzEt();
        TopBitti = true;
        return;
    }
    if (n == 1) invoke("DukkaniKapat", 0.1f);
    if (Makineli) {
        NoktalarGo->setActive(false);
        if (MakineliBasladi) return;
        TekTopAt();
        MakineliBasladi = true;
        // One ball has just left, and Countdown throws five more at quarter-second steps, so a
        // burst is six balls for one release. TopBitti does not stop it: Countdown looks at
        // MakineliBasladi alone.
        MakineliAtti = MakineliMermisi;
        invokeRepeating("Countdown", 0.25f, 0.25f);
        return;
    }
    // Earlier balls lose the "KartopAktif" tag before the new one gets it, so after a single throw
    // the tag marks the newest ball. Doing this after TekTopAt would retag the new ball as well.
    eskiler_.clear();
    engine().findAllWithTag("KartopAktif", eskiler_);
    for (SceneObject* o : eskiler_) o->tag = "temp";
    TekTopAt();
    TombikKod->TrailerCiz();
    Eltop->setActive(false);
    DurumResetle();
    NoktalarGo->setActive(false);
}

// ---------------------------------------------------------------- throwing

void DaireOk::TekTopAt() {
    Vec3 o = transform().position();
    Ref<SceneObject> ball;
    if (DinamitAktif) {
        ball = dinamitler_.al();
        ball->transform().setPosition(o);
        ball->transform().setRotation(0);
        // Cleared with the throw, so a burst that begins with the stick goes on with snowballs
        // unless dinamitGoster runs again.
        DinamitAktif = false;
        dinamitGizle();
    } else {
        ball = DepodanAl();
        if (ball)
            if (KartopEriyor* old = KartopEriyor::Tasiyan(*ball)) {
                // The pool may hand back a ball whose melt is still pending or half done. Ending
                // it here keeps the old timer from shrinking the ball during its new flight.
                old->Yoket();
                ball->transform().setLocalScale({1, 1, 1});
            }
    }
    if (!ball) return;
    Rigidbody2D& body = *ball->getComponent<Rigidbody2D>();
    body.gravityScale = 1;
    ball->transform().setLocalScale({1, 1, 1});
    ball->setActive(true);
    body.setKinematic(false);
    body.setVelocity(shotForce);
    ball->tag = "KartopAktif";
    ball->transform().setPosition(o);
    KartopBeklemeSonu(*ball);
}

void DaireOk::KartopBeklemeSonu(SceneObject& ball) { KartopEriyor::Ekle(ball); }

void DaireOk::DurumResetle() {
    TombikKod->MutsuzEt();
    invoke("KolSalladi", 0.4f);
}

void DaireOk::Countdown() {
    if (!MakineliBasladi) return;
    // Uses shotForce as it stands now, so an aim dragged during the burst steers the shots still
    // to come.
    TekTopAt();
    if (--MakineliAtti > 0) return;
    MakineliBasladi = false;
    Makineli = false;
    cancelInvoke("Countdown");
    DurumResetle();
}

void DaireOk::KolSalladi() {
    if (MainsC->TopSayisi <= 0) return;  // the last ball is gone: the hand stays empty
    Eltop->setActive(true);
    Eltop->transform().setLocalPosition(kHandPosition);
}

void DaireOk::ToplariGizle() {
    EltopD->setActive(false);
    Eltop->setActive(false);
}

void DaireOk::dinamitGoster() {
    // Kartopu keeps the hand ball while the stick takes its place in Eltop; dinamitGizle swaps it
    // back from there.
    Kartopu = Eltop;
    Kartopu->setActive(false);
    EltopD->setActive(true);
    Eltop = EltopD;
    DinamitAktif = true;
}

void DaireOk::dinamitGizle() {
    Kartopu->transform().setPosition(EltopD->transform().position());
    EltopD->setActive(false);
    Kartopu->setActive(true);
    Eltop = Kartopu;
}

// ---------------------------------------------------------------- end of the level

void DaireOk::DukkaniKapat() {
    TopBitti = true;
    // Gives the last throw three seconds to fly and strike before the first pass.
    invoke("oyunuKaybettiMi", 3);
}

void DaireOk::oyunuKaybettiMi() {
    if (OyunBitti) return;
    Engine& e = engine();
    for (auto* list : {&kotular_, &hareketliler_, &aktifler_, &eskiler_}) list->clear();
    e.findAllWithTag("Kotu", kotular_);
    e.findAllWithTag("Hareketli", hareketliler_);
    e.findAllWithTag("KartopAktif", aktifler_);
    e.findAllWithTag("temp", eskiler_);
    auto again = [this] { invoke("oyunuKaybettiMi", 1); };
    // A ball still rolling can change the outcome, so nothing is decided yet and the count of
    // restless passes starts over.
    if (anyMoving(aktifler_, 0.01f) || anyMoving(eskiler_, 0.01f)) {
        KotuTekrarSay = 0;
        again();
        return;
    }
    // OyunuKaybetti gives way to an open menu: a win already on screen stands, and a loss found
    // during a pause is kept until play resumes, unless another result is already waiting.
    auto lose = [this] { find("Kontroller")->getComponent<KontrolerSc>()->OyunuKaybetti(); };
    // KotuTekrarSay counts passes in a row in which balls and "Hareketli" pieces rested but a bad
    // guy still moved. If one never settles, passes one to five raise it to 5 and the sixth loses,
    // about five seconds after the first, so a jittering body cannot hold the level open.
    if (KotuTekrarSay >= 5) {
        OyunBitti = true;
        lose();
    }
    if (anyMoving(hareketliler_, 0.02f)) {
        KotuTekrarSay = 0;
        again();
        return;
    }
    if (anyMoving(kotular_, 0.01f)) {
        ++KotuTekrarSay;
        again();
        return;
    }
    lose();
}

// ---------------------------------------------------------------- borders

void DaireOk::KenarDeadEnds() {
    const Camera& cam = *Camera::main();
    // The two opposite screen corners, bottom left in b and top right in t, place the borders to
    // fit the current view.
    Vec3 b = cam.screenToWorld({0, 0, 5});
    Vec3 t = cam.screenToWorld({float(cam.pixelWidth()), float(cam.pixelHeight()), 5});
    Vec3 c = cam.transform().position();
    Engine& e = engine();

    Ref<SceneObject> sol = e.create("DuvarSol");
    sol->transform().setPosition(c);
    Ref<BoxCollider2D> box = sol->addComponent<BoxCollider2D>();
    box->size = {1, 1};
    box->isTrigger = true;
    sol->addComponent<DeadEnd>();
    // Copied only after the collider and DeadEnd are on sol, so each copy brings both along.
    Ref<SceneObject> sag = e.instantiate(*sol);
    sag->name = "DuvarSag";
    Ref<SceneObject> ust = e.instantiate(*sol);
    ust->name = "DuvarUst";
    Ref<SceneObject> alt = e.instantiate(*sol);
    alt->name = "DuvarAlt";

    // The extra 25 carries the floor and ceiling 12.5 units past each screen edge, beyond the side
    // walls, which stand 6 units out. A view 16 units wide gives a width of 41.
    float width = t.x - b.x + 25;
    sol->transform().setLocalScale({1, 32, 1});
    // At 32 units tall and centred 9 above the camera, a side wall reaches from 7 below the
    // camera's centre to 25 above it.
    sol->transform().setPosition({b.x - 6, c.y + 9, 5});
    sag->transform().setLocalScale({1, 32, 1});
    sag->transform().setPosition({t.x + 6, c.y + 9, 5});
    alt->transform().setLocalScale({width, 1, 1});
    alt->transform().setPosition({c.x, b.y - 2, 5});
    ust->transform().setLocalScale({width, 1, 1});
    ust->transform().setPosition({c.x, t.y + 19, 5});
    // The ceiling is solid: a high throw falls back instead of leaving play.
    ust->getComponent<BoxCollider2D>()->isTrigger = false;
}

}  // namespace tb
