#include "FadeBuyut.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void FadeBuyut::describe(TypeBuilder<FadeBuyut>& t) {
    t.field("HedefBoyut", &FadeBuyut::HedefBoyut).field("Hiz", &FadeBuyut::Hiz);
}

void FadeBuyut::hazirla(SceneObject& o) {
    if (!o.getComponent<FadeBuyut>()) o.addComponentOff<FadeBuyut>();
}

void FadeBuyut::solar(SceneObject& o, float hiz) {
    o.switchOn<FadeBuyut>()->Hiz = hiz;
}

void FadeBuyut::onStart() {
    hedefScale = transform().localScale() * HedefBoyut;
    sR = object().getComponent<SpriteRenderer>();
    // Colliders, bodies and the gadget's own behaviour go: nothing may touch or act any more.
    // A removed component stays listed until the frame's end, so the list holds still here.
    const auto& others = object().components();
    for (size_t i = 0; i < others.size(); ++i) {
        Component* c = others[i].get();
        if (c == this || dynamic_cast<SpriteRenderer*>(c) || dynamic_cast<AudioSource*>(c)) continue;
        object().removeComponent(*c);
    }
    // Without a picture there is nothing to fade: the object is gone at once.
    if (!sR) {
        object().setActive(false);
        return;
    }
    sonRenk = sR->color;
    sonRenk.a = 0;
}

void FadeBuyut::onFrame() {
    if (!sR) return;
    float f = clamp01(Hiz * engine().time().deltaTime);
    Transform& t = transform();
    t.setLocalScale(lerp(t.localScale(), hedefScale, f));
    sR->color = lerp(sR->color, sonRenk, f);
    if (sR->color.a < 0.05f) object().setActive(false);
}

}  // namespace tb
