#pragma once
#include <string>
#include <vector>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Hands out hidden copies of one template so that play neither makes nor destroys objects.
// A copy is free while it is inactive: its user gives it back by deactivating it.
class Pooler : public Behaviour {
public:
    Ref<SceneObject> DepoNesnesi;

    static void describe(TypeBuilder<Pooler>& t) { describePool(t); }
    // Subclasses list the inherited template field under the same name.
    template <class T>
    static void describePool(TypeBuilder<T>& t) {
        t.template field<Ref<SceneObject>>("DepoNesnesi", &T::DepoNesnesi);
    }

    // Fills the pool with KopyaSay hidden copies named ismi. The pool "top" is made of the six
    // snowball variants in turn; every other pool copies DepoNesnesi.
    void DepoDoldur(const std::string& ismi, int KopyaSay, bool Buyuyebilir);
    // A free copy; a new one when the pool may grow; otherwise nothing.
    Ref<SceneObject> DepodanAl();

private:
    static void hazirla(SceneObject& copy);
    bool DiziBuyuyebilir = false;
    std::vector<Ref<SceneObject>> DepoDizisi;
    std::vector<Ref<SceneObject>> iceballDizisi;
    std::string Kopyaismi;
};

}  // namespace tb
