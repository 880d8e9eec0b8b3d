#include "Kotu.h"

#include "KotuCarpma.h"
#include "platform/core/Engine.h"
#include "platform/render/Animator.h"

namespace tb {

namespace {
constexpr int kHitSound = 5;
}

void Kotu::describe(TypeBuilder<Kotu>& t) { t.field("SesHizi", &Kotu::SesHizi); }

void Kotu::onStart() {
    // A bad guy drawn without an animator is still a target, with or without its shield.
    anim = object().getComponent<Animator>();
    if (Animator* a = anim.get()) a->speed = 0;
    ilkZaman = float(engine().time().time);
    Animbasla = engine().random().range(1, 20);
    KalKan = KotuCarpma::kalkan(transform());
    kalkanvar = bool(KalKan);
}

void Kotu::onFrame() {
    if (GOZbasladi || engine().time().time <= ilkZaman + Animbasla) return;
    if (Animator* a = anim.get()) a->speed = 1;
    GOZbasladi = true;
}

void Kotu::onCollisionEnter(const Collision2D& c) { KotuCarpma::carpti(object(), KalKan, kalkanvar, c, SesHizi, kHitSound); }

void Kotu::onDisable() { KotuCarpma::nakavt(object()); }

}  // namespace tb
