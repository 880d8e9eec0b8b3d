#pragma once
#include <string>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A soap bubble bobbing on the spot with a power-up inside, named by its first child: a
// snowball that pops a "dinamit" bubble puts dynamite in the hero's hand for the next throw,
// one that pops a "kartop" bubble makes the next release a burst. It swells and fades away.
class SabunKopuk : public Behaviour {
public:
    static void describe(TypeBuilder<SabunKopuk>& t);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& c) override;

protected:
    // Whether a touch by this object pops the bubble.
    virtual bool patlatir(const SceneObject& o) const;
    virtual void TriggerGeldi();

    Vec3 ilkyer;
    bool TriggerOkey = false;
    Ref<SceneObject> Atmanokta;
    std::string Childismi;
};

}  // namespace tb
