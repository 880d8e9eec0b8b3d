#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Settings that some ball objects carry in content; the game reads neither of them.
class top : public Behaviour {
public:
    float jumpForce = 1000;
    Ref<SceneObject> OtherTop;

    static void describe(TypeBuilder<top>& t);
};

}  // namespace tb
