#include "MenuANIMajax.h"

#include "game/ads/AdsCenter.h"

namespace tb {

void MenuANIMajax::describe(TypeBuilder<MenuANIMajax>& t) {
    t.method("menuRewardYuklendi", &MenuANIMajax::menuRewardYuklendi).method("menuRewardDur", &MenuANIMajax::menuRewardDur);
}

void MenuANIMajax::onCreate() { ChildBul(); }

void MenuANIMajax::onEnable() { ChildBul(); }

void MenuANIMajax::ChildBul() {
    if (DonenGo) return;
    collect(object());
    // A scene started on its own (a level run from the tools) has no ad manager: nothing to ask.
    AdsCenter* ads = AdsCenter::instance;
    if (!ads) return;
    if (ads->isRewardLoaded())
        RewardVideoVar = true;
    else
        ads->RewardLoadUzak();
}

// Walks the hierarchy by the objects' own active flags: a freshly loaded menu calls this
// before its children have been switched on.
void MenuANIMajax::collect(SceneObject& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (o.tag == "Ajax") {
        if (o.name == "rotater") DonenGo = o.ref();
        if (o.name == "ikon") Playikonu = o.ref();
    }
    for (SceneObject* c : o.transform().children()) collect(*c);
}

void MenuANIMajax::menuRewardYuklendi() {
    RewardVideoVar = true;
    ChildBul();
    if (DonenGo) DonenGo->setActive(false);
    if (Playikonu) Playikonu->setActive(true);
}

void MenuANIMajax::menuRewardDur() {
    RewardVideoVar = false;
    if (DonenGo) DonenGo->setActive(true);
    if (Playikonu) Playikonu->setActive(false);
}

void MenuANIMajax::onAfterFrame() {
    if (!DonenGo || !DonenGo->activeInHierarchy() || !RewardVideoVar) return;
    DonenGo->setActive(false);
    if (Playikonu) Playikonu->setActive(true);
}

}  // namespace tb
