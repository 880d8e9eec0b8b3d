#pragma once

namespace tb {

// Adds the body and collider types to the component registry; call once at start-up.
void registerPhysicsComponents();

}  // namespace tb
