#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tb {

class SpriteRenderer;
class Transform;

// How a held menu button looks: a tenth larger and its picture tinted; back to its rest size
// and untinted when let go. Always from the rest size, so repeated presses never grow it.
struct ButtonLook {
    Color Bey{1, 1, 1, 1};
    Color Kir{1, 0, 0, 1};
    Ref<SpriteRenderer> Sr;  // the picture: the button's first child
    float Orjinalboy = 0.9f;

    void take(Transform& button);
    void buyut(Transform& button) const;
    void kucult(Transform& button) const;
};

}  // namespace tb
