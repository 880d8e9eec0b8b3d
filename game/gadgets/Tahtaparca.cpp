#include "Tahtaparca.h"

#include "GecikmeliSil.h"
#include "game/level/SesCal.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void Tahtaparca::onStart() {
    for (SceneObject* parca : transform().children())
        if (parca->name == "buzluparca" && !parca->getComponent<GecikmeliSil>()) parca->addComponentOff<GecikmeliSil>();
}

void Tahtaparca::onTriggerEnter(Collider2D& c) {
    const std::string& tag = c.object().tag;
    if (tetikledi || (tag != "temp" && tag != "KartopAktif")) return;
    tetikledi = true;
    sesCal(KirilmaSesi, transform().position());
    for (SceneObject* parca : transform().children()) {
        if (parca->name != "buzluparca") continue;
        parca->getComponent<Rigidbody2D>()->setKinematic(false);
        parca->switchOn<GecikmeliSil>()->Sure = 3;
        object().getComponent<Rigidbody2D>()->setKinematic(false);
    }
    // Only the picture and the body stay; this behaviour goes with the rest.
    // A removed component stays listed until the frame's end, so the list holds still here.
    const auto& parts = object().components();
    for (size_t i = 0; i < parts.size(); ++i) {
        Component* part = parts[i].get();
        if (!part->removed() && !dynamic_cast<SpriteRenderer*>(part) && !dynamic_cast<Rigidbody2D*>(part))
            object().removeComponent(*part);
    }
}

}  // namespace tb
