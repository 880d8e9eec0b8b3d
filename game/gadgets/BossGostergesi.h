#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class SpriteRenderer;

// How near the boss is to falling, as a bar over his head: it drains and turns from green to red
// as he tilts over or sinks towards the height where he dies, and stays level whatever he does.
// It lives on a child of the boss whose child "Dolgu" is the bar's fill.
class BossGostergesi : public Behaviour {
public:
    float Yukseklik = 1.6f;      // above the boss's centre, world units
    float DevrilmeAcisi = 70;    // a tilt this far from upright reads as fallen, degrees

    static void describe(TypeBuilder<BossGostergesi>& t) {
        t.field("Yukseklik", &BossGostergesi::Yukseklik).field("DevrilmeAcisi", &BossGostergesi::DevrilmeAcisi);
    }
    void onStart() override;
    void onFrame() override;

    // 0 standing firm, 1 at the point of falling.
    float tehlike() const;

private:
    Ref<SceneObject> dolgu_;
    Ref<SpriteRenderer> dolguResmi_;
    float olmeYuksekligi_ = 0;
    float ilkY_ = 0;
    float genislik_ = 1;
};

}  // namespace tb
