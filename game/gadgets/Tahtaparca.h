#pragma once
#include "platform/content/Assets.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The wooden piece: a snowball that touches it sets it off. Its icy pieces "buzluparca" drop
// and are gone 3 s later; the wood loses its colliders and falls through everything.
class Tahtaparca : public Behaviour {
public:
    static void describe(TypeBuilder<Tahtaparca>& t) { t.field("KirilmaSesi", &Tahtaparca::KirilmaSesi); }
    ClipRef KirilmaSesi;  // the crack of the wood; none: it goes silently
    // The pieces' timers are attached now, switched off, so that the break makes nothing new.
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;

private:
    bool tetikledi = false;
};

}  // namespace tb
