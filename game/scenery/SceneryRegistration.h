#pragma once

namespace tb {

// Registers the camera fits, story panels, snowfall and decorations (call once at start-up).
void registerSceneryComponents();

}  // namespace tb
