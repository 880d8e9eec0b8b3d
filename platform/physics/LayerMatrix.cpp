/*
 * Keeps one 32-bit row per layer, with a set bit for each layer it touches, and answers Box2D's
 * pair filter from it. load has to run before the first query, as the rows have no value until
 * then.
 */
#include "LayerMatrix.h"

#include <box2d/b2_fixture.h>

#include "../content/Resources.h"
#include "../core/SceneObject.h"
#include "../services/Log.h"
#include "Collider2D.h"

namespace tb {

namespace {

int layerOf(const nlohmann::json& j, const Resources& resources) {
    if (j.is_number_integer()) {
        int n = j.get<int>();
        // Rejected here because bit() would take an out-of-range number for layer 0 and switch off
        // the wrong pair.
        return n >= 0 && n < LayerMatrix::kLayers ? n : -1;
    }
    return j.is_string() ? resources.layerNumber(j.get<std::string>()) : -1;
}

}  // namespace

void LayerMatrix::load(const Resources& resources, Log& log) {
    for (auto& r : rows_) r = ~0u;
    const nlohmann::json& project = resources.project();
    if (!project.contains("layerCollisions")) return;
    const nlohmann::json& table = project["layerCollisions"];
    if (!table.is_object() || !table.contains("ignore") || !table["ignore"].is_array()) {
        log.error("project.json: layerCollisions: expected {\"ignore\": [[layer, layer], ...]}");
        return;
    }
    for (const auto& pair : table["ignore"]) {
        int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0], resources) : -1;
        int b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1], resources) : -1;
        if (a < 0 || b < 0) {
            log.error("project.json: layerCollisions: " + pair.dump() + " is not a pair of known layers");
            continue;
        }
        // collides reads just the first layer's row, so both must change: the pair [3, 8] clears
        // bit 8 of row 3 and bit 3 of row 8.
        rows_[a] &= ~bit(b);
        rows_[b] &= ~bit(a);
    }
}

// Replaces Box2D's own rule, so fixture categories, masks and groups play no part.
bool LayerMatrix::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    return collides(ca->object().layer, cb->object().layer);
}

}  // namespace tb
