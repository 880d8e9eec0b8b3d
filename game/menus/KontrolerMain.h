#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The main menu's controller: the exit dialog (child "ExitMenu"), the back key and the banner.
class KontrolerMain : public Behaviour {
public:
    // The exit dialog is open; most main-menu buttons wait while it is.
    static inline bool RenderAktif = false;

    static void describe(TypeBuilder<KontrolerMain>& t);
    void onStart() override;
    void onFrame() override;

    void ExitMenuGetir();
    void ExitMenuGotur();

private:
    Ref<SceneObject> ExitMenu;
};

// Shows the main menu's flag in the runner's dump.
void addMenuFlags(Engine& e);

}  // namespace tb
