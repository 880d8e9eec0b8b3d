/*
 * Turns the screen's corners into world positions and sets two box colliders on the left and right
 * edges.
 */
#include "KenarDuvarlari.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace tb {

void kenarDuvarlariKur() {
    Engine& e = engine();
    const Camera& cam = *Camera::main();
    const Vec3 B = cam.screenToWorld({0, 0, 5});
    const Vec3 T = cam.screenToWorld({float(cam.pixelWidth()), float(cam.pixelHeight()), 5});
    const Vec3 C = cam.transform().position();

    Ref<SceneObject> sol = e.create("DuvarSol");
    sol->transform().setPosition(C);
    sol->addComponent<BoxCollider2D>();
    // Copied once the collider is on, so both walls have one. The copy starts with the first
    // wall's name and place, so both are set on it below.
    Ref<SceneObject> sag = e.instantiate(*sol);

    const Vec3 boy{0.3f, T.y - B.y, 1};
    sol->transform().setLocalScale(boy);
    sag->transform().setLocalScale(boy);
    sol->transform().setPosition({B.x, C.y, 5});
    sag->transform().setPosition({T.x, C.y, 5});
    sag->name = "DuvarSag";
}

}  // namespace tb
