#include "UstAsansor.h"

#include "AsansorOku.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void UstAsansor::describe(TypeBuilder<UstAsansor>& t) {
    t.field("Hiz", &UstAsansor::Hiz).field("Aktif", &UstAsansor::Aktif).field("TersYon", &UstAsansor::TersYon);
}

void UstAsansor::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "alt") ilkAlt = c->transform().position();
        else if (c->name == "ust") ilkUst = c->transform().position();
        else if (c->name == "okust") SrUst = c->getComponent<SpriteRenderer>();
        else if (c->name == "okalt") {
            SrAlt = c->getComponent<SpriteRenderer>();
            OklarVar = true;
        } else if (c->name == "disli") Disli = c->ref();
    }
    // The resting colour is the up arrow's; a lift with only the down arrow keeps that one's own,
    // or its first turn would paint it clear.
    if (SrUst) Defcol = SrUst->color;
    else if (SrAlt) Defcol = SrAlt->color;
    if (Aktif) object().getComponent<Rigidbody2D>()->setVelocity({0, TersYon ? -Hiz : Hiz});
}

void UstAsansor::onStep() {
    Rigidbody2D& body = *object().getComponent<Rigidbody2D>();
    auto y = [this] { return transform().position().y; };
    auto vy = [&body] { return body.velocity().y; };

    if (!Aktif) body.setVelocity({0, 0});
    else if (vy() == 0) body.setVelocity({0, Hiz});

    if (OklarVar) {
        if (y() > ilkUst.y - 0.5f && vy() != -Hiz) AsansorOku::yak(SrAlt);
        if (y() < ilkAlt.y + 0.5f && vy() != Hiz) AsansorOku::yak(SrUst);
    }
    // A held lift stays where it is, even beyond a marker.
    if (!Aktif) return;
    if (y() > ilkUst.y && vy() != -Hiz) {
        body.setVelocity({0, -Hiz});
        if (OklarVar) AsansorOku::sondur(SrAlt, Defcol);
    }
    if (y() < ilkAlt.y && vy() != Hiz) {
        body.setVelocity({0, Hiz});
        if (OklarVar) AsansorOku::sondur(SrUst, Defcol);
    }
    AsansorOku::cevir(Disli);
}

}  // namespace tb
