#include "HizaOranla.h"

#include <string>

#include "Dokunus.h"
#include "KameraHizasi.h"
#include "SayiYazisi.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"

namespace tb {

void HizaOranla::describe(TypeBuilder<HizaOranla>& t) {
    t.field("iterations", &HizaOranla::iterations).field("distanceMultiplier", &HizaOranla::distanceMultiplier);
}

void HizaOranla::onFrame() {
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (!coll) return;
    Vec2 at;
    if (!basildi(engine().input(), at)) return;
    basildi_ = coll->overlapPoint(dunyaNoktasi(at));
}

// Once every hook of the frame has seen the press through the view it was made on: fitting at
// once would move the view under the finger of whatever reads the press after this button
// (the throwing point would take it for an aim).
void HizaOranla::onAfterFrame() {
    if (!basildi_) return;
    basildi_ = false;
    KameraHizala();
}

void HizaOranla::KameraHizala() {
    Engine& e = engine();
    KameraHizasi::KameraHizala(iterations, distanceMultiplier, [&e](int i, bool gorunur) {
        Log& log = e.log();
        const std::string zaman = sayiYazisi(float(e.time().time));
        log.info("iteration:" + std::to_string(i));
        log.info((gorunur ? "Gorunur " : "Gizli ") + zaman);
        log.info((gorunur ? "Yaklas " : "Uzaklas ") + zaman);
    });
}

}  // namespace tb
