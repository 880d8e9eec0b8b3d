#pragma once
#include "platform/core/Ref.h"

namespace tb {

class SceneObject;
class Transform;
struct Collision2D;

// What both kinds of bad guy do when something touches them: the first contact knocks the
// shield off and frees the body; later ones play the hit sound when the striking body is fast.
namespace KotuCarpma {

// The shield: the direct child "kalkan", if there is one. A shield without a body of its own is
// given one now, switched off, for the moment it is knocked off: that moment makes nothing new.
Ref<SceneObject> kalkan(const Transform& kotu);
// The knock-out stars where the bad guy left the screen, when a border took it out of play (not
// when the scene is left).
void nakavt(const SceneObject& kotu);
void carpti(SceneObject& kotu, Ref<SceneObject>& KalKan, bool& kalkanvar, const Collision2D& c, float sesHizi, int sesNo);

}  // namespace KotuCarpma

}  // namespace tb
