#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class SpriteRenderer;

// The horizontal elevator: the vertical one turned on its side, shuttling between its markers
// "sol" and "sag". It sets off to the left and has no reverse switch.
class YanAsansor : public Behaviour {
public:
    float Hiz = 1;
    bool Aktif = true;

    static void describe(TypeBuilder<YanAsansor>& t);
    void onStart() override;
    void onStep() override;

private:
    Vec3 ilkSol;
    Vec3 ilkSag;
    Ref<SpriteRenderer> SrSag;
    Ref<SpriteRenderer> SrSol;
    Color Defcol{0, 0, 0, 0};
    bool OklarVar = false;
    Ref<SceneObject> Disli;
};

}  // namespace tb
