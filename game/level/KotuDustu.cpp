/*
 * Passes the start, contact and disable events of one bad guy to KotuCarpma, and keeps the shield
 * reference and flag that those calls work on.
 */
#include "KotuDustu.h"

#include "KotuCarpma.h"

namespace tb {

namespace {
constexpr int kDefaultHitSound = 5;
}

void KotuDustu::describe(TypeBuilder<KotuDustu>& t) {
    t.field("VurmaSesNo", &KotuDustu::VurmaSesNo)
        .field("DusmeSesNo", &KotuDustu::DusmeSesNo)
        .field("KartopSesHizi", &KotuDustu::KartopSesHizi);
}

void KotuDustu::onStart() {
    KalKan = KotuCarpma::kalkan(transform());
    kalkanvar = bool(KalKan);
}

void KotuDustu::onCollisionEnter(const Collision2D& c) {
    // A VurmaSesNo of 0 counts as not set and gives sound 5; 3 gives 3.
    KotuCarpma::carpti(object(), KalKan, kalkanvar, c, KartopSesHizi, VurmaSesNo != 0 ? VurmaSesNo : kDefaultHitSound);
}

void KotuDustu::onDisable() { KotuCarpma::nakavt(object()); }

}  // namespace tb
