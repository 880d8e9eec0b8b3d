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
        DepoDizisi.push_back(copy);
        if (iceballDizisi.size() >= 2) index = (index + 1) % kSnowballVariants;
    }
}

Ref<SceneObject> Pooler::DepodanAl() {
    for (const Ref<SceneObject>& copy : DepoDizisi)
        if (SceneObject* o = copy.get(); o && !o->activeInHierarchy()) return copy;
    if (!DiziBuyuyebilir) return {};
    Ref<SceneObject> copy = engine().instantiate(*DepoNesnesi);
    copy->name = Kopyaismi;
    DepoDizisi.push_back(copy);
    return copy;
}

}  // namespace tb
