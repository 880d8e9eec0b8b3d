/*
 * Adds six component types to the shared registry, each under a fixed name; Canvas and
 * ScreenAnchor are included though they need not draw anything themselves.
 */
#include "RenderRegistration.h"

#include "Camera.h"
#include "Canvas.h"
#include "ParticleSystem.h"
#include "ScreenAnchor.h"
#include "SpriteRenderer.h"
#include "TextLabel.h"

namespace tb {

void registerRenderComponents() {
    auto& r = Registry::instance();
    r.add<Camera>("Camera");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<TextLabel>("TextLabel");
    r.add<Canvas>("Canvas");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<ScreenAnchor>("ScreenAnchor");
}

}  // namespace tb
