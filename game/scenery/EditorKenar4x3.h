#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Keeps hold of its "ExitMenu" child for a 4:3 layout of the menu's edges; it moves nothing yet.
class EditorKenar4x3 : public Behaviour {
public:
    static void describe(TypeBuilder<EditorKenar4x3>&) {}
    void onStart() override;

private:
    Ref<SceneObject> exitMenu;
};

}  // namespace tb
