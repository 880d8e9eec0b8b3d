/*
 * Runs the boss from a repeating timer and an alive flag. The timer only triggers the swing; the
 * ball itself leaves in KartopAt, which is registered by name and takes it from the pool filled in
 * onStart. Once onStep sees the boss below his dying height the flag drops for good, and swings,
 * throws and hit reactions all stop.
 */
#include "BigBossSc.h"

#include "game/level/KartopEriyor.h"
#include "game/level/KotuCarpma.h"
#include "game/level/SesCal.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"

namespace tb {

void BigBossSc::describe(TypeBuilder<BigBossSc>& t) {
    describePool(t);
    t.field("Atmasuresi", &BigBossSc::Atmasuresi)
        .field("OlmeYuksekligi", &BigBossSc::OlmeYuksekligi)
        .field("Aktif", &BigBossSc::Aktif)
        .field("AtisSesi", &BigBossSc::AtisSesi)
        .method("KartopAnim", &BigBossSc::KartopAnim)
        .method("KartopAt", &BigBossSc::KartopAt);
}

void BigBossSc::onStart() {
    DepoNesnesi = transform().find("Kartopu");
    // The timer runs whether or not Aktif is set. With a period of 4 s, a boss made active at 5 s
    // first swings at 8 s.
    invokeRepeating("KartopAnim", Atmasuresi, Atmasuresi);
    anim = object().getComponent<Animator>();
    DepoDoldur("kartt", 10, false);
}

void BigBossSc::onStep() {
    if (Yasiyor && transform().position().y < OlmeYuksekligi) {
        anim->setTrigger("dead");
        Yasiyor = false;
    }
}

void BigBossSc::KartopAnim() {
    if (Yasiyor && Aktif) anim->setTrigger("salla");
}

void BigBossSc::KartopAt() {
    if (!Yasiyor) return;
    Ref<SceneObject> top = DepodanAl();
    if (!top) return;
    top->setActive(true);
    // A reused ball may still carry the melting of its last throw, so that is ended before the
    // scale is reset and a new one is added.
    if (KartopEriyor* eski = KartopEriyor::Tasiyan(*top)) eski->Yoket();
    top->transform().setLocalScale({1, 1, 1});
    Rigidbody2D& body = *top->getComponent<Rigidbody2D>();
    body.gravityScale = 1;
    top->transform().setPosition(kAtisNoktasi);
    body.setVelocity(kAtisHizi);
    KartopEriyor::Ekle(*top);
    sesCal(AtisSesi, kAtisNoktasi);
}

// Out through a border like any bad guy, with the same stars.
void BigBossSc::onDisable() { KotuCarpma::nakavt(object()); }

void BigBossSc::onCollisionEnter(const Collision2D&) {
    if (Yasiyor) anim->setTrigger("uzgun");
}

}  // namespace tb
