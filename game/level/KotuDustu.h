#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A bad guy with a hit sound of its own choosing; it may wear a shield too.
class KotuDustu : public Behaviour {
public:
    int VurmaSesNo = 0;
    int DusmeSesNo = 0;
    float KartopSesHizi = 2;

    static void describe(TypeBuilder<KotuDustu>& t);
    void onStart() override;
    void onCollisionEnter(const Collision2D& c) override;
    void onDisable() override;

private:
    bool kalkanvar = false;
    Ref<SceneObject> KalKan;
};

}  // namespace tb
