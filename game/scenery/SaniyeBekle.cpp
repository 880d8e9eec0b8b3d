/*
 * Sets one delayed call at start; invoke names the method as describe registers it, so both
 * strings must match.
 */
#include "SaniyeBekle.h"

namespace tb {

void SaniyeBekle::describe(TypeBuilder<SaniyeBekle>& t) {
    t.field("Saniye", &SaniyeBekle::Saniye).method("Gizle", &SaniyeBekle::Gizle);
}

void SaniyeBekle::onStart() { invoke("Gizle", Saniye); }

void SaniyeBekle::Gizle() { object().setActive(false); }

}  // namespace tb
