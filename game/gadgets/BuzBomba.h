#pragma once
#include <cstdint>

#include "Blast.h"
#include "DotCircle.h"
#include "game/level/Yedekler.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// An ice bomb: a snowball that hits it at `PatlamaKuvveti` or faster freezes the pieces and
// platforms within `DaireCapi` where they are, each under a crust of ice, and frees those an
// earlier shot froze. It shows a freeze wave for 2 s, then it is armed again.
class BuzBomba : public Behaviour {
public:
    float DaireCapi = 1.5f;
    float HIZ = 20;  // kept for the levels that set it; a freeze moves nothing
    float PatlamaKuvveti = 1;

    static void describe(TypeBuilder<BuzBomba>& t);
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;

private:
    void NoktaSondur();
    void Gizle();

    uint32_t LMask = 0;
    bool patladi = false;
    Ref<SceneObject> TrackGo;
    Ref<SceneObject> DaireGo;
    Ref<SceneObject> BuzGo;
    Yedekler kabuklar_;  // unused copies of BuzGo
    DotCircle TrackgOs;
    Blast blast_;
};

}  // namespace tb
