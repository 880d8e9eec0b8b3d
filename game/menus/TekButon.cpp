/*
 * Each frame takes either the mouse path or the touch path, depending on whether a finger is down.
 * Both test the pointer against the collider found at start, swap between the rest scale and an
 * enlarged one, and end in the virtual ButtReleased. The public steps reach the same scaling and
 * action without any pointer test.
 */
#include "TekButon.h"

#include "ButtonTouch.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"

namespace tb {

void TekButon::onStart() {
    // Taken once, before any press: both scale changes are computed from it.
    Orjinalboy = transform().localScale();
    Coll2 = object().getComponent<Collider2D>();
    isButon = bool(Coll2);
}

void TekButon::onFrame() {
    // Without a collider Coll2 is empty, and both paths below dereference it.
    if (!isButon) return;
    if (engine().input().touchCount() < 1)
        mouseYolu();
    else
        dokunmaYolu();
}

void TekButon::mouseYolu() {
    const Input& in = engine().input();
    wp3 = ButtonTouch::toWorld(in.mousePosition());
    wp2 = wp3.xy();
    if (in.mouseDown() && Coll2->overlapPoint(wp2)) {
        MouseDn = true;
        Buyut();
    }
    if (!MouseDn) return;
    // Runs after the press check, so a press and release within one frame still acts. A release
    // off the collider falls through to the next test, which disarms without acting.
    if (in.mouseUp() && Coll2->overlapPoint(wp2)) {
        MouseDn = false;
        Kucult();
        ButtReleased();
    }
    // Only a new press arms the button again, so sliding back on does nothing.
    if (MouseDn && !Coll2->overlapPoint(wp2)) {
        MouseDn = false;
        Kucult();
    }
}

void TekButon::dokunmaYolu() {
    // Only the first touch is followed; further fingers are ignored.
    const Touch& t = engine().input().touch(0);
    wp3 = ButtonTouch::toWorld(t.position);
    wp2 = wp3.xy();
    switch (ButtonTouch::step(t, Coll2->overlapPoint(wp2), DokunmaID)) {
        case PressStep::Press: Buyut(); break;
        case PressStep::DragOff: Kucult(); break;
        case PressStep::Release:
            Kucult();
            ButtReleased();
            break;
        case PressStep::None: break;
    }
}

void TekButon::ButtReleased() { engine().log().info("Parent Basildi"); }

void TekButon::Basladi(Vec3) { Buyut(); }
void TekButon::Surtundu() { Buyut(); }
void TekButon::UzakSurtundu() { Kucult(); }
void TekButon::Bitti(Vec3) {
    Kucult();
    ButtReleased();
}

// Always from the rest scale, so repeated presses never grow the button further.
void TekButon::Buyut() { transform().setLocalScale(Orjinalboy * 1.1f); }
void TekButon::Kucult() { transform().setLocalScale(Orjinalboy); }

}  // namespace tb
