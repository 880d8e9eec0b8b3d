#include "UcakSc.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Log.h"

namespace tb {

namespace {
constexpr int kBombaYedegi = 6;  // nukes made ready at the start; more are made as needed
}  // namespace

void UcakSc::describe(TypeBuilder<UcakSc>& t) {
    t.field("Hiz", &UcakSc::Hiz).field("Aktif", &UcakSc::Aktif).field("Bombaladi", &UcakSc::Bombaladi);
}

void UcakSc::onStart() {
    govde_ = object().getComponent<Rigidbody2D>();
    if (!govde_) {
        // Without a body it cannot fly; one line says so instead of one every physics step.
        engine().log().error("\"" + object().path() + "\" has no 2D rigid body to fly with");
        setEnabled(false);
        return;
    }
    for (SceneObject* c : transform().children()) {
        if (c->name == "sol") ilkSol = c->transform().position();
        else if (c->name == "sag") ilkSag = c->transform().position();
        else if (c->name == "nuke") Nuke = c->ref();
        else if (c->name == "Duman") DumanGo = c->ref();
    }
    Nuke->setActive(false);
    bombalar_.doldur(Nuke, kBombaYedegi);
    if (Aktif) govde_->setVelocity({-Hiz, 0});
}

void UcakSc::onTriggerEnter(Collider2D&) {
    if (Bombaladi) return;
    const Vec3 p = transform().position();
    Ref<SceneObject> bomba = bombalar_.al();
    bomba->transform().setPosition(p);
    bomba->transform().setRotation(0);
    bomba->setActive(true);
    bomba->getComponent<Rigidbody2D>()->setKinematic(false);
    bomba->transform().setPosition(p - Vec3{0, 0.65f, 0});
    Bombaladi = true;
}

void UcakSc::onStep() {
    if (SagaBakiyor && govde_->velocity().x < 0) YonCevir();
    if (!SagaBakiyor && govde_->velocity().x > 0) YonCevir();

    if (Aktif && govde_->velocity().x == 0) govde_->setVelocity({Hiz, 0});
    if (!Aktif) govde_->setVelocity({0, 0});

    const float x = transform().position().x;
    if (x < ilkSol.x && govde_->velocity().x != Hiz) govde_->setVelocity({Hiz, 0});
    if (x > ilkSag.x && govde_->velocity().x != -Hiz) govde_->setVelocity({-Hiz, 0});
}

void UcakSc::YonCevir() {
    // The smoke streams out behind: to the right when the plane turns to face left, and back.
    DumanGo->transform().setRotation(0);
    if (Ref<ParticleSystem> duman = DumanGo->getComponent<ParticleSystem>()) duman->direction = SagaBakiyor ? 0.f : 180.f;
    SagaBakiyor = !SagaBakiyor;
    // Only the picture turns round; its height and depth stay as the level made them.
    Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
}

}  // namespace tb
