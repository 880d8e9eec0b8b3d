#include "Hikaye.h"

#include "Dokunus.h"
#include "KameraHizasi.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"

namespace tb {

void Hikaye::describe(TypeBuilder<Hikaye>& t) { t.field("GelecekLevel", &Hikaye::GelecekLevel); }

void Hikaye::onStart() { KameraHizala(); }

void Hikaye::KameraHizala() { KameraHizasi::KameraHizala(iterations, distanceMultiplier); }

void Hikaye::onFrame() {
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (!coll) return;
    // Only the frame a finger touches down counts, so a resting finger does not run the story on.
    Vec2 at;
    if (!basildi(engine().input(), at)) return;
    if (coll->overlapPoint(dunyaNoktasi(at))) Tiklandi();
}

void Hikaye::Tiklandi() { engine().loadScene(GelecekLevel); }

}  // namespace tb
