/*
 * Creation turns the wind setting into a drift and sizes the snow area from the camera. The start
 * then reads the area's bounds, fills the pool and begins the timed routine that drops flakes.
 * Each flake gets its place, size, drift and lower limit here and falls by its own WinterTekKar.
 */
#include "Winter.h"

#include "WinterTekKar.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void Winter::describe(TypeBuilder<Winter>& t) {
    describePool(t);
    t.field("YukselmeHizi", &Winter::YukselmeHizi)
        .field("Zaman", &Winter::Zaman)
        .field("randomStart", &Winter::randomStart)
        .field("StartKarSay", &Winter::StartKarSay)
        .field("YagisSagSol", &Winter::YagisSagSol);
}

std::vector<SceneObject*> Winter::kardesler(const char* isim) const {
    std::vector<SceneObject*> bulunan;
    // A snowfall at the top of the scene has the scene's other top objects as its siblings.
    const SceneObject* ebeveyn = transform().parentObject();
    for (SceneObject* o : ebeveyn ? ebeveyn->transform().children() : engine().roots())
        if (o->name == isim) bulunan.push_back(o);
    return bulunan;
}

void Winter::onCreate() {
    // A setting of 2 becomes a drift of 0.02 per step; this comes first because the area's offset
    // below uses the drift.
    YagisSagSol *= 0.01f;
    const Camera& cam = *Camera::main();
    const float w = float(cam.pixelWidth()), h = float(cam.pixelHeight());
    SolUst = cam.screenToWorld({0, h, 0});
    SagUst = cam.screenToWorld({w, h, 0});
    SolAlt = cam.screenToWorld({0, 0, 0});
    // The area spans several views and sits upwind, so drifting snow still covers the screen.
    const Vec3 c = cam.transform().position();
    // In a view 10 wide, a is 15: the area is scaled to 45 and, at a drift of 0.02, its centre
    // moves 10 * 15 * 0.02 = 3 to the left.
    const float a = (SagUst.x - SolUst.x) * 1.5f;
    for (SceneObject* alan : kardesler("KarAlani")) {
        alan->transform().setLocalScale({3 * a, 3 * (SolUst.y - SolAlt.y), 3});
        alan->transform().setPosition({c.x - 10 * a * YagisSagSol, c.y, c.z});
    }
}

void Winter::onStart() {
    DepoDoldur("Kar", kKarSay, false);
    if (YagisSagSol != 0) startRoutine(RuzgarGucu(1));
    // Read on start, not on creation, since the area is still being resized then.
    const Bounds alan = object().getComponent<SpriteRenderer>()->bounds();
    // The larger bound comes first: an area from -5 to 5 gives 4.5 and -4.5.
    Xler = {alan.max().x - 0.5f, alan.min().x + 0.5f};
    Yler = {alan.max().y, alan.min().y};
    // If several siblings share the name, the last one is kept.
    for (SceneObject* o : kardesler("snow1")) b1 = o->ref();
    for (SceneObject* o : kardesler("snow2")) b2 = o->ref();
    b1->setActive(false);
    b2->setActive(false);
    if (randomStart) randomKarUret();
    ParcaUret(0, 0);
    // The routine makes a flake of its own before its first wait, besides the one above.
    startRoutine(Zamanla(Zaman));
}

void Winter::randomKarUret() {
    Random& r = engine().random();
    for (int i = 0; i < StartKarSay; ++i) {
        // x is drawn before y, so a seed gives the same snow on every build.
        const float x = r.range(Xler.x, Xler.y);
        ParcaUret(x, r.range(Yler.x, Yler.y));
    }
}

void Winter::ParcaUret(float iX, float iY) {
    Random& r = engine().random();
    if (iX == 0 && iY == 0) {
        iX = r.range(Xler.x, Xler.y);
        iY = Yler.x;
    }
    Ref<SceneObject> kar = DepodanAl();
    if (!kar) return;  // all 25 are falling
    // The place must be set before the flake is switched on: WinterTekKar::onEnable stores it as
    // the start of the fall, and would otherwise keep the spot where the last fall ended.
    kar->transform().setPosition({iX, iY, 0});
    const float boy = float(r.range(3, 8)) * 0.1f;
    kar->transform().setLocalScale({boy, boy, boy});
    WinterTekKar& tek = *kar->getComponent<WinterTekKar>();
    tek.maxY = Yler.y;
    tek.sagsol = YagisSagSol;
    kar->setActive(true);
}

Routine Winter::Zamanla(float waitTime) {
    for (;;) {
        ParcaUret(0, 0);
        co_await wait(waitTime);
        // Read again after each wait, so a changed interval counts from the next wait on.
        waitTime = Zaman;
    }
}

Routine Winter::RuzgarGucu(float waitTime) {
    co_await wait(waitTime);
    // Gravity belongs to the whole physics world: a drift of 0.02 gives a sideways pull of about
    // 0.196.
    PhysicsWorld::current().setGravity({YagisSagSol * 9.81f, -9.81f});
}

}  // namespace tb
