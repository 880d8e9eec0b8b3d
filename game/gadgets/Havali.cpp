/*
 * Sets a body's gravity scale on entry and puts it to 1 on exit: with `YukselmeHizi` 3 the scale
 * inside is -3.
 */
#include "Havali.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

void Havali::onTriggerEnter(Collider2D& c) {
    if (Ref<Rigidbody2D> body = c.object().getComponent<Rigidbody2D>()) body->gravityScale = -YukselmeHizi;
}

void Havali::onTriggerExit(Collider2D& c) {
    if (Ref<Rigidbody2D> body = c.object().getComponent<Rigidbody2D>()) body->gravityScale = 1;
}

}  // namespace tb
