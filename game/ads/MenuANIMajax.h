#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A reward indicator on a menu item: a spinner ("rotater") while no rewarded video is ready,
// a play icon ("ikon") once one is. Asks the ad manager for a video when it finds none.
class MenuANIMajax : public Behaviour {
public:
    static void describe(TypeBuilder<MenuANIMajax>& t);
    void onCreate() override;
    void onEnable() override;
    void onAfterFrame() override;

    void menuRewardYuklendi();
    void menuRewardDur();

private:
    void ChildBul();
    void collect(SceneObject& o);

    Ref<SceneObject> DonenGo;
    Ref<SceneObject> Playikonu;
    bool RewardVideoVar = false;
};

}  // namespace tb
