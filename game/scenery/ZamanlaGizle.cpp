/*
 * Sets one delayed call at start, which hides the object and then removes this component.
 */
#include "ZamanlaGizle.h"

namespace tb {

void ZamanlaGizle::describe(TypeBuilder<ZamanlaGizle>& t) {
    t.field("Zaman", &ZamanlaGizle::Zaman).method("Gizle", &ZamanlaGizle::Gizle);
}

void ZamanlaGizle::onStart() { invoke("Gizle", Zaman); }

void ZamanlaGizle::Gizle() {
    object().setActive(false);
    // Removal comes last, so nothing here touches the component after it.
    object().removeComponent(*this);
}

}  // namespace tb
