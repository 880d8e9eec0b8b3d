/*
 * On start it schedules the registered method "Sil" after `Sure` seconds, and that call destroys
 * the object.
 */
#include "GecikmeliSil.h"

namespace tb {

void GecikmeliSil::describe(TypeBuilder<GecikmeliSil>& t) {
    t.field("Sure", &GecikmeliSil::Sure).method("Sil", &GecikmeliSil::Sil);
}

void GecikmeliSil::onStart() { invoke("Sil", Sure); }

void GecikmeliSil::Sil() { destroy(object()); }

}  // namespace tb
