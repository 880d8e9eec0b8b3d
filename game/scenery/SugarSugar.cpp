/*
 * Publishes its settings as fields and passes its two named methods on to the shared camera fit
 * and wall builder.
 */
#include "SugarSugar.h"

#include "KameraHizasi.h"
#include "KenarDuvarlari.h"

namespace tb {

void SugarSugar::describe(TypeBuilder<SugarSugar>& t) {
    t.field("Yercekimi", &SugarSugar::Yercekimi)
        .field("CizgiTipi", &SugarSugar::CizgiTipi)
        .field("KameraTamam", &SugarSugar::KameraTamam)
        .field("maxPoints", &SugarSugar::maxPoints)
        .field("minPixelMove", &SugarSugar::minPixelMove)
        .field("lineWidth", &SugarSugar::lineWidth)
        .field("CizgiRengi", &SugarSugar::CizgiRengi)
        .field("Siliyor", &SugarSugar::Siliyor)
        .field("ToplamSeker", &SugarSugar::ToplamSeker)
        .field("BirikenSeker", &SugarSugar::BirikenSeker)
        .field("iterations", &SugarSugar::iterations)
        .field("baseDistance", &SugarSugar::baseDistance)
        .field("distanceMultiplier", &SugarSugar::distanceMultiplier)
        .method("KameraHizala", &SugarSugar::KameraHizala)
        .method("KenarDuvarlar", &SugarSugar::KenarDuvarlar);
}

void SugarSugar::KameraHizala() {
    if (KameraHizasi::KameraHizala(iterations, distanceMultiplier)) KameraTamam = true;
}

// The walls take the view as it is at this call, so a fit that is wanted too has to run first.
void SugarSugar::KenarDuvarlar() { kenarDuvarlariKur(); }

}  // namespace tb
