/*
 * Drives the hero's animator poses and draws the dotted trail of a throw from a pool of 50 dots.
 * TrailerCiz clears the old trail and picks the ball to follow; from then on onStep drops a dot
 * whenever the ball has moved far enough from the newest one. That dot is found by its name,
 * "Trail_" plus TrailSay, so name and counter must change together.
 */
#include "TombikSc.h"

#include <cstdio>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

namespace tb {

namespace {
constexpr int kTrailDots = 50;

// Fits "Trail_" and any int, so naming a dot never touches the heap.
struct IzAdi {
    // The longest name, "Trail_-2147483648", takes 17 characters and the terminator, 18 of the 24.
    char text[24];
    explicit IzAdi(int n) { std::snprintf(text, sizeof text, "Trail_%d", n); }
    std::string_view view() const { return text; }
};

// Depth is ignored and no root is taken, so the limits it is compared with are squared distances.
float sqrDistance(Vec3 a, Vec3 b) { return (a.xy() - b.xy()).sqrLength(); }
}  // namespace

void TombikSc::describe(TypeBuilder<TombikSc>& t) {
    describePool(t);
    t.field("OncekiGo", &TombikSc::OncekiGo)
        .method("MutluEt", &TombikSc::MutluEt)
        .method("MutsuzEt", &TombikSc::MutsuzEt)
        .method("LevelKazandi", &TombikSc::LevelKazandi)
        .method("TrailerGizle", &TombikSc::TrailerGizle)
        .method("TrailerCiz", &TombikSc::TrailerCiz);
}

void TombikSc::onCreate() {
    Trailer = engine().instantiateTemplate("trailer");
    // The inherited pool copies DepoNesnesi, so it must be set before onStart fills the pool.
    DepoNesnesi = Trailer;
    Trailer->setActive(false);
}

void TombikSc::onStart() {
    // The pool may not grow: once all 50 dots are shown, DepodanAl returns nothing and the trail
    // gets no more dots.
    DepoDoldur("trail", kTrailDots, false);
    anim = object().getComponent<Animator>();
    gizlenecek_.reserve(kTrailDots + 8);
}

void TombikSc::MutluEt() { anim->setBool("mutlu", true); }

void TombikSc::MutluBirak() { anim->setBool("mutlu", false); }

void TombikSc::MutsuzEt() {
    anim->setBool("mutlu", false);
    anim->setTrigger("kolsalla");
}

void TombikSc::LevelKazandi() { anim->setBool("levelbitti", true); }

void TombikSc::TrailerGizle() {
    gizlenecek_.clear();
    engine().findAllWithTag("Trailer", gizlenecek_);
    // Hiding a dot also gives it back to the pool, which treats inactive copies as free.
    for (SceneObject* dot : gizlenecek_) dot->setActive(false);
}

void TombikSc::TrailerCiz() {
    TrailerGizle();
    // TrailSay is not reset: if the last trail ended at Trail_7, the first dot of the new one is
    // named Trail_7 again.
    AttigiGo = findWithTag("KartopAktif");
    TrailerAktif = true;
}

Ref<SceneObject> TombikSc::izBul(int numara) const { return engine().find(IzAdi(numara).view()); }

void TombikSc::izAdi(SceneObject& dot, int numara) const { dot.name = IzAdi(numara).view(); }

bool TombikSc::Gorunur(Vec3 point) {
    const Camera& cam = *Camera::main();
    Vec3 s = cam.worldToScreen(point);
    return s.x >= 0 && s.y > 0 && s.x < float(cam.pixelWidth()) && s.y < float(cam.pixelHeight());
}

void TombikSc::onStep() {
    if (!TrailerAktif) return;
    // A ball that is gone (a blast may destroy what it throws) leaves nothing to follow.
    SceneObject* ball = AttigiGo.get();
    OncekiGo = izBul(TrailSay);
    if (!OncekiGo) {
        Ref<SceneObject> dot = DepodanAl();
        if (!dot || !ball) return;
        Vec3 at = ball->transform().position();
        // The first dot waits until the squared distance from the hero passes 0.4 + 0.1 = 0.5,
        // about 0.71 units.
        if (sqrDistance(transform().position(), at) > minPixelAralik + 0.1f) {
            dot->transform().setPosition(at);
            izAdi(*dot, TrailSay);
            dot->setActive(true);
        }
        return;
    }
    if (!ball) return;
    Vec3 at = ball->transform().position();
    // Off screen the ball leaves no dots, which saves the fixed pool for the visible path.
    if (!Gorunur(at)) return;
    OncekiGo = izBul(TrailSay);
    // A gap of 0.6 units gives 0.36 and no dot; 0.7 gives 0.49 and a new one.
    if (sqrDistance(at, OncekiGo->transform().position()) > minPixelAralik) {
        Ref<SceneObject> dot = DepodanAl();
        if (!dot) return;
        dot->transform().setPosition(at);
        dot->setActive(true);
        // The counter rises before the naming, so the next step finds this dot as the newest.
        ++TrailSay;
        izAdi(*dot, TrailSay);
    }
}

}  // namespace tb
