#include "Dokunus.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace tb {

bool basildi(const Input& in, Vec2& ekranda) {
    // While a finger is down the mouse is not looked at: on phones it only echoes the finger.
    if (in.touchCount() > 0) {
        const Touch& t = in.touch(0);
        if (t.phase != TouchPhase::Began) return false;
        ekranda = t.position;
        return true;
    }
    if (!in.mouseDown()) return false;
    ekranda = in.mousePosition();
    return true;
}

Vec2 dunyaNoktasi(Vec2 ekranda) { return Camera::main()->screenToWorld({ekranda.x, ekranda.y, 0}).xy(); }

}  // namespace tb
