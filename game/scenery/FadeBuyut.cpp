#include "FadeBuyut.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void FadeBuyut::describe(TypeBuilder<FadeBuyut>& t) {
    t.field("HedefBoyut", &FadeBuyut::HedefBoyut).field("Hiz", &FadeBuyut::Hiz);
}

void FadeBuyut::onStart() {
    hedefScale = transform().localScale() * HedefBoyut;
    sR = object().getComponent<SpriteRenderer>();
    // Colliders, bodies and the gadget's own behaviour go: nothing may touch or act any more.
    std::vector<std::shared_ptr<Component>> others = object().components();
    for (auto& c : others) {
        if (c.get() == this || dynamic_cast<SpriteRenderer*>(c.get()) || dynamic_cast<AudioSource*>(c.get())) continue;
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
