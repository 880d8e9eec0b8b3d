#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A sandbox scene's set-up: closes the view's sides with walls, hides the scene's ball and puts a
// fresh copy of it in play. The back key quits.
class SapanScript : public Behaviour {
public:
    Ref<SceneObject> top;

    static void describe(TypeBuilder<SapanScript>& t);
    void onStart() override;
    void onFrame() override;
    // One active copy of `top`, a child of this object, at this object's position.
    void Uretec();

private:
    void KenarDuvarlar();
};

}  // namespace tb
