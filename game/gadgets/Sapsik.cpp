/*
 * Each step casts a line to the child "floor"; when the object stands still on ground, it triggers
 * the animation and schedules the jump by its registered name.
 */
#include "Sapsik.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"

namespace tb {

void Sapsik::onCreate() { anim = object().getComponent<Animator>(); }

void Sapsik::onStart() {
    groundCheck = transform().find("floor");
    zemin_ = PhysicsWorld::current().layerMask("zemin");
}

void Sapsik::onStep() {
    Vec2 from = transform().position().xy(), to = groundCheck->transform().position().xy();
    grounded = bool(PhysicsWorld::current().lineCast(from, to, zemin_));
    // Touching ground is not enough: just after take-off the line may still reach it, and the
    // vertical speed rules that out.
    if (grounded && object().getComponent<Rigidbody2D>()->velocity().y == 0) {
        anim->setTrigger("sapsizip");
        invoke("Ziplama", 0.2f);
    }
}

// Replaces the whole velocity, so any sideways speed ends at take-off.
void Sapsik::Ziplama() { object().getComponent<Rigidbody2D>()->setVelocity({0, ZiplamaGucu}); }

}  // namespace tb
