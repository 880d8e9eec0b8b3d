#include "Pooler.h"

#include "platform/core/Engine.h"

namespace tb {

namespace {
constexpr int kSnowballVariants = 6;
}

void Pooler::DepoDoldur(const std::string& ismi, int KopyaSay, bool Buyuyebilir) {
    Kopyaismi = ismi;
    DiziBuyuyebilir = Buyuyebilir;
    iceballDizisi.clear();
    DepoDizisi.clear();
    Engine& e = engine();
    if (ismi == "top")
        for (int k = 1; k <= kSnowballVariants; ++k) {
            Ref<SceneObject> variant = e.instantiateTemplate("iceball" + std::to_string(k));
            variant->setActive(false);
            iceballDizisi.push_back(variant);
        }
    int index = 0;
    for (int i = 0; i < KopyaSay; ++i) {
        const SceneObject& original = iceballDizisi.size() >= 2 ? *iceballDizisi[size_t(index)] : *DepoNesnesi;
        Ref<SceneObject> copy = e.instantiate(original);
        copy->name = ismi;
        copy->setActive(false);
        hazirla(*copy);
        DepoDizisi.push_back(copy);
        if (iceballDizisi.size() >= 2) index = (index + 1) % kSnowballVariants;
    }
}

// A user may give a copy a timer of its own in play (the cannon's balls get their hide timer),
// and replace it with a new one while the old one is still listed until the frame's end: the
// room for both is made with the copy.
void Pooler::hazirla(SceneObject& copy) { copy.reserveComponents(copy.components().size() + 2); }

Ref<SceneObject> Pooler::DepodanAl() {
    for (const Ref<SceneObject>& copy : DepoDizisi)
        if (SceneObject* o = copy.get(); o && !o->activeInHierarchy()) return copy;
    if (!DiziBuyuyebilir) return {};
    Ref<SceneObject> copy = engine().instantiate(*DepoNesnesi);
    copy->name = Kopyaismi;
    hazirla(*copy);
    DepoDizisi.push_back(copy);
    return copy;
}

}  // namespace tb
