#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class SpriteRenderer;

// Grows a spent gadget while fading it out, then hides it. On start it strips the object down
// to its picture and sounds, so a popped bubble or a blown bomb is pure decoration from then on.
class FadeBuyut : public Behaviour {
public:
    float HedefBoyut = 3;
    float Hiz = 2;

    static void describe(TypeBuilder<FadeBuyut>& t);
    // A gadget readies its fade, switched off, when it is made, and sets it going with solar
    // when it is spent, so that its end adds nothing in the middle of play. A copy of a readied
    // gadget comes readied.
    static void hazirla(SceneObject& o);
    static void solar(SceneObject& o, float hiz);
    void onStart() override;
    void onFrame() override;

private:
    Ref<SpriteRenderer> sR;
    Color sonRenk;
    Vec3 hedefScale;
};

}  // namespace tb
