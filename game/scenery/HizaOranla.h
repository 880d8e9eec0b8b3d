#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Fits the camera to the "KameraAyar" markers each time the pointer is pressed on the object's
// collider, writing every step to the log: a tool for tuning a scene's markers on a device.
class HizaOranla : public Behaviour {
public:
    int iterations = 32;
    float distanceMultiplier = 0.1f;

    static void describe(TypeBuilder<HizaOranla>& t);
    void onFrame() override;
    void onAfterFrame() override;

private:
    void KameraHizala();
    bool basildi_ = false;  // pressed in this frame
};

}  // namespace tb
