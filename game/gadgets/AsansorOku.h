#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

// What the two elevators share: their warning arrows and their gear.
namespace AsansorOku {

constexpr Color kBeyaz{1, 1, 1, 1};

inline bool beyazMi(Color c) {
    float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Lights the arrow, if there is one, unless it already shows white.
inline void yak(const Ref<SpriteRenderer>& ok) {
    if (SpriteRenderer* r = ok.get(); r && !beyazMi(r->color)) r->color = kBeyaz;
}

inline void sondur(const Ref<SpriteRenderer>& ok, Color renk) {
    if (SpriteRenderer* r = ok.get()) r->color = renk;
}

inline void cevir(const Ref<SceneObject>& disli) {
    if (SceneObject* d = disli.get()) d->transform().setLocalRotation(d->transform().localRotation() + 1);
}

}  // namespace AsansorOku

}  // namespace tb
