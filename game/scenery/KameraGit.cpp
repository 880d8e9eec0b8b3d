/*
 * Reads both limits once at the start; then, on each frame with a touch, logs the direction and
 * frame time and, if the first finger lies over this object's collider, eases the main camera
 * towards a point 10 units to one side.
 */
#include "KameraGit.h"

#include <algorithm>
#include <string_view>

#include "Dokunus.h"
#include "SayiYazisi.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"

namespace tb {

void KameraGit::describe(TypeBuilder<KameraGit>& t) { t.field("SolaGit", &KameraGit::SolaGit); }

void KameraGit::onStart() {
    outerLeft = find("SolSinir")->transform().position().x;
    outerRight = find("SagSinir")->transform().position().x;
}

void KameraGit::onFrame() {
    const Input& in = engine().input();
    if (in.touchCount() == 0) return;
    const float dt = engine().time().deltaTime;
    char line[48];
    const std::string_view head = SolaGit ? "Truetest" : "Falsetest";
    char* end = sayiYaz(dt, std::copy(head.begin(), head.end(), line), line + sizeof line);
    engine().log().info({line, size_t(end - line)});
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (!coll || !coll->overlapPoint(dunyaNoktasi(in.touch(0).position))) return;
    Transform& cam = Camera::main()->transform();
    const Vec3 c = cam.position();
    const float hedefX = SolaGit ? c.x - 10 : c.x + 10;
    // The limits test the goal, not the camera: with limits -10 and 10 and the camera at 1, a move
    // right aims at 11 and is refused. With dt 0.02 a step covers 0.02 of the 10 units, 0.2.
    if (outerLeft < hedefX && hedefX < outerRight) cam.setPosition(lerp(c, {hedefX, c.y, c.z}, clamp01(dt)));
}

}  // namespace tb
