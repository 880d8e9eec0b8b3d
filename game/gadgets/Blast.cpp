/*
 * Finds the bodies round a point and, for a blast, pushes them off. Both steps use the member
 * lists again, so the reference bodies() returns holds its contents only until the next call on
 * the same Blast.
 */
#include "Blast.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

const std::vector<Ref<Rigidbody2D>>& Blast::bodies(Vec2 centre, float radius, uint32_t mask, const char* onlyTag) {
    PhysicsWorld::current().overlapCircleAll(centre, radius, mask, hits_);
    bodies_.clear();
    for (const Ref<Collider2D>& h : hits_) {
        Collider2D* c = h.get();
        if (!c || (onlyTag && c->object().tag != onlyTag)) continue;
        Ref<Rigidbody2D> b = c->object().getComponent<Rigidbody2D>();
        if (b && std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
    }
    return bodies_;
}

void Blast::throwAway(Vec2 centre, float radius, uint32_t mask, float lift, float hiz, float tork, const char* onlyTag) {
    for (const Ref<Rigidbody2D>& b : bodies(centre, radius, mask, onlyTag)) {
        // With lift 0.3 and hiz 9, a body 1 unit to the right gets d = (1, 0.3) and the velocity
        // (8.62, 2.59): distance changes the direction, never the speed.
        Vec2 d = b->transform().position().xy() - centre + Vec2{0, lift};
        if (b->isKinematic()) b->setKinematic(false);
        b->setVelocity(d.normalized() * hiz);
        b->addTorque(tork);
    }
}

}  // namespace tb
