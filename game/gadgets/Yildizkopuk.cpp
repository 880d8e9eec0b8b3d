#include "Yildizkopuk.h"

#include "game/level/KontrolerSc.h"
#include "game/scenery/FadeBuyut.h"
#include "game/scenery/SaniyeBekle.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

void Yildizkopuk::describe(TypeBuilder<Yildizkopuk>&) {}

void Yildizkopuk::onStart() {
    ilkyer = transform().position();
    size_t n = 0;
    for (SceneObject* c : transform().children()) {
        if (c->name == "starfall" && n < Falls.size()) Falls[n++] = c->ref();
        else if (c->name == "star") Star = c->ref();
    }
    for (auto& f : Falls)
        if (f) {
            f->setActive(false);
            f->addComponentOff<SaniyeBekle>();
        }
}

bool Yildizkopuk::patlatir(const SceneObject& o) const { return SabunKopuk::patlatir(o) || o.tag == "Kotu"; }

void Yildizkopuk::TriggerGeldi() {
    find("Kontroller")->getComponent<KontrolerSc>()->SesVer(2);
    // The pictures are decoration: one missing from the bubble must not cost the player a star.
    if (Star) Star->setActive(false);
    Random& rnd = engine().random();
    for (auto& f : Falls) {
        if (!f) continue;
        f->setActive(true);
        f->transform().setParent(nullptr, true);
        // Out and up, never to the right: x is -1 or 0, y is 1 to 4.
        const int a = rnd.range(-1, 1);
        const int b = rnd.range(1, 5);
        if (Ref<Rigidbody2D> body = f->getComponent<Rigidbody2D>()) {
            body->setKinematic(false);
            body->setVelocity({float(a), float(b)});
        }
        f->switchOn<SaniyeBekle>();
    }
    KontrolerSc::ToplamYildiz += 1;
    FadeBuyut::solar(object(), 4);
}

}  // namespace tb
