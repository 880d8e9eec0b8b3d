#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

namespace tb {

class Resources;
class Log;

// Which physics layers touch. Every pair does, except the pairs that project.json lists:
//   "layerCollisions": {"ignore": [["Kotu", "Kotu"], ["Kotu", 8]]}
// Each entry names two layers by name or by number (0-31) and works both ways; triggers obey
// it too. A layer the project does not know is logged and its entry skipped.
class LayerMatrix : public b2ContactFilter {
public:
    static constexpr int kLayers = 32;
    static uint32_t bit(int layer) { return 1u << unsigned(clampLayer(layer)); }

    void load(const Resources& resources, Log& log);
    bool collides(int a, int b) const { return rows_[clampLayer(a)] & bit(b); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    // Out-of-range layer numbers count as the default layer.
    static int clampLayer(int layer) { return layer >= 0 && layer < kLayers ? layer : 0; }
    uint32_t rows_[kLayers];
};

}  // namespace tb
