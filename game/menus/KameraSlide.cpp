/*
 * Moves the camera from touch 0 or, with no touches, from the mouse, then applies any running
 * glide. A press stores its screen point in baslangic and the camera's position in kamera; while
 * it is held, the camera is placed at kamera.x minus the drag's travel. Release may hand over to a
 * glide through LerpHappen and Lerp3, which the wheel sets too. Sol and Sag, read from two marker
 * objects at start, bound the glide targets.
 */
#include "KameraSlide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tb {

void KameraSlide::describe(TypeBuilder<KameraSlide>& t) { t.method("EnSagaGit", &KameraSlide::EnSagaGit); }

void KameraSlide::onStart() {
    // Late enough that the star counter has made the buttons.
    invoke("EnSagaGit", 0.01f);
    Sol = find("SolSinir")->transform().position().x;
    Sag = find("SagSinir")->transform().position().x;
}

void KameraSlide::EnSagaGit() {
    const int n = engine().settings().getInt("sonLevel");
    // With nothing beyond the first level reached, the camera stays where the scene put it.
    if (n < 2) return;
    engine().log().info(std::to_string(n));
    if (Ref<SceneObject> b = find("level_" + std::to_string(n))) {
        Vec3 p = transform().position();
        p.x = b->transform().position().x;
        transform().setPosition(p);
    }
}

void KameraSlide::onFrame() {
    if (engine().input().touchCount() > 0)
        TouchSurukle();
    else
        MouseSurukle();
    if (const float adim = engine().input().scroll()) TekerKaydir(adim);
    if (LerpHappen) {
        // Eases toward the target and holds there until a press stops it.
        const float f = clamp01(engine().time().deltaTime * 3);
        const Vec3 p = transform().position();
        // At 60 frames a second f is 0.05, a twentieth of the remaining way; a frame longer than a
        // third of a second clamps to 1 and lands on the target without overshooting.
        transform().setPosition(p + (Lerp3 - p) * f);
    }
}

float KameraSlide::surukleme() const {
    const Camera& cam = *Camera::main();
    // The camera's own offset cancels out in the difference, so moving it during the drag does not
    // feed back into the travel.
    return cam.screenToWorld(sonkonum).x - cam.screenToWorld(baslangic).x;
}

void KameraSlide::kaydir(float d) {
    if (std::fabs(d) <= 2) return;
    // With kamera.x at 10 and a travel of 4, the drag has already brought the camera to 6; the
    // target is 4, two units further.
    const float t = kamera.x - 1.5f * d;
    // A target at or past an end is dropped, not clamped, so no new glide starts.
    if (Sol < t && t < Sag) {
        LerpHappen = true;
        Lerp3 = {t, kY, kZ};
    }
}

void KameraSlide::TekerKaydir(float adim) {
    // Counts from the pending target during a glide, so quick notches add up: two of 1 from x = 0
    // aim for 5, if Sag allows it.
    const float from = LerpHappen ? Lerp3.x : transform().position().x;
    LerpHappen = true;
    Lerp3 = {std::clamp(from + adim * kTekerAdimi, Sol, Sag), kY, kZ};
}

void KameraSlide::TouchSurukle() {
    const Touch& t = engine().input().touch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            baslangic = {t.position.x, t.position.y, 0};
            kamera = transform().position();
            LerpHappen = false;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // No bound here: a finger may pull the strip past its ends.
            sonkonum = {t.position.x, t.position.y, kamera.z};
            baslangic.z = kamera.z;
            transform().setPosition({kamera.x - surukleme(), kY, kZ});
            break;
        case TouchPhase::Ended:
            sonkonum = {t.position.x, t.position.y, 0};
            kaydir(surukleme());
            break;
        case TouchPhase::Canceled:
            break;
    }
}

void KameraSlide::MouseSurukle() {
    const Input& in = engine().input();
    const Vec2 m = in.mousePosition();
    if (in.mouseDown()) {
        baslangic = {m.x, m.y, 0};
        kamera = transform().position();
        LerpHappen = false;
    }
    if (in.mouseHeld()) {
        sonkonum = {m.x, m.y, kamera.z};
        baslangic.z = kamera.z;
        const float t = kamera.x - surukleme();
        // Unlike a finger, the mouse cannot pull past the ends: such a position is skipped and the
        // camera stays put.
        if (Sol < t && t < Sag) transform().setPosition({t, kY, kZ});
    }
    if (in.mouseUp()) {
        sonkonum = {m.x, m.y, 0};
        kaydir(surukleme());
    }
}

}  // namespace tb
