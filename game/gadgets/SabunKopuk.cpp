#include "SabunKopuk.h"

#include <cmath>

#include "game/level/DaireOk.h"
#include "game/level/KontrolerSc.h"
#include "game/scenery/FadeBuyut.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"

namespace tb {

void SabunKopuk::describe(TypeBuilder<SabunKopuk>&) {}

void SabunKopuk::onCreate() { FadeBuyut::hazirla(object()); }

void SabunKopuk::onStart() {
    ilkyer = transform().position();
    Atmanokta = find("AtmaNoktasi");
    Childismi = transform().childCount() > 0 ? transform().child(0)->name : std::string();
}

// Up 0.1 over one second and back over the next, on the game clock, so a pause holds it.
void SabunKopuk::onFrame() {
    double r = std::fmod(0.1 * engine().time().time, 0.2);
    if (r < 0) r += 0.2;
    const float p = float(0.1 - std::fabs(r - 0.1));
    transform().setPosition({ilkyer.x, ilkyer.y + p, ilkyer.z});
}

bool SabunKopuk::patlatir(const SceneObject& o) const { return o.tag == "temp" || o.tag == "KartopAktif"; }

void SabunKopuk::onTriggerEnter(Collider2D& c) {
    if (TriggerOkey || !patlatir(c.object())) return;
    // Set first: a bubble pops once, even when its level lacks a piece the pop reaches for.
    TriggerOkey = true;
    TriggerGeldi();
}

void SabunKopuk::TriggerGeldi() {
    find("Kontroller")->getComponent<KontrolerSc>()->SesVer(1);
    if (Childismi == "dinamit") Atmanokta->getComponent<DaireOk>()->dinamitGoster();
    else if (Childismi == "kartop") Atmanokta->getComponent<DaireOk>()->Makineli = true;
    FadeBuyut::solar(object(), 4);
}

}  // namespace tb
