#include "Tahtaparca.h"

#include <memory>
#include <vector>

#include "GecikmeliSil.h"
#include "game/level/SesCal.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void Tahtaparca::onTriggerEnter(Collider2D& c) {
    const std::string& tag = c.object().tag;
    if (tetikledi || (tag != "temp" && tag != "KartopAktif")) return;
    tetikledi = true;
    sesCal(KirilmaSesi, transform().position());
    for (SceneObject* parca : transform().children()) {
        if (parca->name != "buzluparca") continue;
        parca->getComponent<Rigidbody2D>()->setKinematic(false);
        parca->addComponent<GecikmeliSil>()->Sure = 3;
        object().getComponent<Rigidbody2D>()->setKinematic(false);
    }
    // Only the picture and the body stay; this behaviour goes with the rest.
    std::vector<std::shared_ptr<Component>> parts = object().components();
    for (auto& part : parts)
        if (!part->removed() && !dynamic_cast<SpriteRenderer*>(part.get()) && !dynamic_cast<Rigidbody2D*>(part.get()))
            object().removeComponent(*part);
}

}  // namespace tb
