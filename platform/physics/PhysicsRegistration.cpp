/*
 * Enters the body and the three collider shapes into the shared registry, each under a string
 * equal to its class name.
 */
#include "PhysicsRegistration.h"

#include "BoxCollider2D.h"
#include "CircleCollider2D.h"
#include "PolygonCollider2D.h"
#include "Rigidbody2D.h"

namespace tb {

void registerPhysicsComponents() {
    Registry& r = Registry::instance();
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<CircleCollider2D>("CircleCollider2D");
    r.add<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace tb
