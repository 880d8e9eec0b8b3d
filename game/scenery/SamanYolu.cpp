/*
 * Walks the direct children once at creation and changes those with the star name; other children
 * stay as they are.
 */
#include "SamanYolu.h"

#include "platform/core/Engine.h"

namespace tb {

void SamanYolu::onCreate() {
    Random& r = engine().random();
    for (SceneObject* c : transform().children()) {
        if (c->name != "yildiz") continue;
        // A draw of 4 gives a scale of 0.5.
        const float boy = float(r.range(1, 10)) * 0.1f + 0.1f;
        c->transform().setLocalScale({boy, boy, boy});
        c->transform().setLocalRotation(c->transform().localRotation() + float(r.range(0, 180)));
    }
}

}  // namespace tb
