/*
 * Baslat schedules Deaktif by name after a random delay; describe registers it under that same
 * name.
 */
#include "Deactive3.h"

#include "platform/core/Engine.h"

namespace tb {

void Deactive3::describe(TypeBuilder<Deactive3>& t) {
    t.method("Baslat", &Deactive3::Baslat).method("Deaktif", &Deactive3::Deaktif);
}

void Deactive3::Baslat() { invoke("Deaktif", float(engine().random().range(3, 5))); }

void Deactive3::Deaktif() { object().setActive(false); }

}  // namespace tb
