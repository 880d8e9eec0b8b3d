/*
 * Reads three child markers once at start, then moves each listed cloud by a fixed amount per step
 * and wraps it between them. Moving a marker later has no effect.
 */
#include "Bulutlar.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void Bulutlar::describe(TypeBuilder<Bulutlar>& t) { t.field("Buluts", &Bulutlar::Buluts); }

void Bulutlar::onStart() {
    SolKenar = transform().find("BulutSol")->transform().position();
    SagAlt = transform().find("BulutSagAlt")->transform().position();
    SagUst = transform().find("BulutSagUst")->transform().position();
}

void Bulutlar::onStep() {
    for (const Ref<SceneObject>& bulut : Buluts) {
        Transform& t = bulut->transform();
        Vec3 p = t.position();
        p.x -= kHiz;
        // The sprite's own width, unscaled: a cloud without a picture wraps at the marker itself.
        const Ref<SpriteRenderer> sr = bulut->getComponent<SpriteRenderer>();
        // Half the width lets the cloud leave fully: 2 units wide with the marker at -10, it wraps
        // once its centre passes -11.
        const float yarim = sr && sr->sprite ? sr->sprite->size().x / 2 : 0;
        if (p.x < SolKenar.x - yarim) {
            p.x = SagUst.x;
            p.y = engine().random().range(SagAlt.y, SagUst.y);
        }
        t.setPosition(p);
    }
}

}  // namespace tb
