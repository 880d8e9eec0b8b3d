/*
 * Records a button's rest scale and picture, then sets the held or resting look from that record,
 * so take() must run before the other two.
 */
#include "ButtonLook.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void ButtonLook::take(Transform& button) {
    if (button.childCount() > 0) Sr = button.child(0)->getComponent<SpriteRenderer>();
    // Only x is kept, so both looks give a uniform scale: 0.9 at rest becomes 0.99 held.
    Orjinalboy = button.localScale().x;
}

void ButtonLook::buyut(Transform& button) const {
    button.setLocalScale(Vec3{1, 1, 1} * (Orjinalboy * 1.1f));
    if (Sr) Sr->color = Kir;
}

void ButtonLook::kucult(Transform& button) const {
    button.setLocalScale(Vec3{1, 1, 1} * Orjinalboy);
    if (Sr) Sr->color = Bey;
}

}  // namespace tb
