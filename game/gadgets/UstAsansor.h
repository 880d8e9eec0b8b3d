#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class SpriteRenderer;

// The vertical elevator: rides up and down between the heights of its markers "alt" and "ust"
// by the velocity of its own body, lights the arrow of the coming turn white during the last
// half unit before it, and spins its gear while it runs.
class UstAsansor : public Behaviour {
public:
    float Hiz = 1;
    bool Aktif = true;
    bool TersYon = false;

    static void describe(TypeBuilder<UstAsansor>& t);
    void onStart() override;
    void onStep() override;

private:
    Vec3 ilkAlt;
    Vec3 ilkUst;
    Ref<SpriteRenderer> SrUst;
    Ref<SpriteRenderer> SrAlt;
    Color Defcol{0, 0, 0, 0};
    bool OklarVar = false;
    Ref<SceneObject> Disli;
};

}  // namespace tb
