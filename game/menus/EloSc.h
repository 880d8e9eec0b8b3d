#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A two-frame animation for menu decorations: the object's own sprite and that of its hidden
// child "Elo2" take turns every 0.3 s.
class EloSc : public Behaviour {
public:
    static void describe(TypeBuilder<EloSc>& t);
    void onStart() override;

private:
    void Degistir();

    SpriteRef Sprit;
    SpriteRef Sprit2;
    Ref<SceneObject> Chl;
    bool Ustte = false;
};

}  // namespace tb
