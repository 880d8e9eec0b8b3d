#pragma once

namespace tb {

// Registers the camera, sprite renderer, text label, canvas and particle effect (call once at start-up).
void registerRenderComponents();

}  // namespace tb
