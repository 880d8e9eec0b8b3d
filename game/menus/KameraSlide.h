#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Slides the level select's camera along the strip of level buttons: it follows a finger or
// the mouse, glides on after a long drag, and opens at the furthest level reached.
class KameraSlide : public Behaviour {
public:
    static void describe(TypeBuilder<KameraSlide>& t);
    void onStart() override;
    void onFrame() override;

private:
    void EnSagaGit();
    void TouchSurukle();
    void MouseSurukle();
    // The drag's horizontal travel in world units, both ends through the camera as it is now.
    float surukleme() const;
    // A drag longer than 2 units goes on by half its length, if that stays inside the bounds.
    void kaydir(float d);
    // A wheel notch or an arrow key glides the strip on by a column of buttons, within its ends.
    void TekerKaydir(float adim);

    // The camera's height and depth while it is dragged.
    static constexpr float kY = -1.85f, kZ = -10.f;
    // The distance between two columns of level buttons.
    static constexpr float kTekerAdimi = 2.5f;

    float Sol = 0;
    float Sag = 0;
    Vec3 baslangic;
    Vec3 sonkonum;
    Vec3 kamera;
    bool LerpHappen = false;
    Vec3 Lerp3;
};

}  // namespace tb
