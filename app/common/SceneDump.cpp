/*
 * Builds the JSON picture of a running game. build collects the game-wide state, then walks the
 * object tree from each root and appends every live object to one flat list, parents before their
 * children. Floats are tidied once at the end, over the finished document, so a direct call of
 * object returns them untidied.
 */
#include "SceneDump.h"

#include <charconv>
#include <cstdlib>

#include "platform/content/Registry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Settings.h"

namespace tb {

using ojson = nlohmann::ordered_json;

namespace {

ojson vec3(Vec3 v) { return ojson::array({v.x, v.y, v.z}); }

void addDepthFirst(const SceneObject& o, ojson& out) {
    // A destroyed object takes its whole subtree out of the dump.
    if (o.destroyed()) return;
    out.push_back(SceneDump::object(o));
    for (const SceneObject* c : o.transform().children()) addDepthFirst(*c, out);
}

}  // namespace

ojson SceneDump::object(const SceneObject& o) {
    const Transform& t = o.transform();
    ojson j;
    j["path"] = o.path();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = vec3(t.position());
    j["rotation"] = t.rotation();
    j["scale"] = vec3(t.localScale());
    ojson comps = ojson::array();
    for (auto& c : o.components()) {
        if (c->removed()) continue;
        ojson cj;
        cj["type"] = c->typeName();
        ojson fields = ojson::object();
        // Looked up by the dynamic type; a component with no registered type still appears, with
        // empty fields.
        if (const ComponentType* type = Registry::instance().find(typeid(*c)))
            for (const FieldDesc& f : type->fields) fields[f.name] = f.get(*c);
        cj["fields"] = std::move(fields);
        nlohmann::json extra = nlohmann::json::object();
        c->dumpExtra(extra);
        // Extras land beside "type" and "fields", so an extra with one of those names would
        // replace it.
        for (auto& [k, v] : extra.items()) cj[k] = v;
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

ojson SceneDump::build(Engine& e, ojson camera) {
    ojson j;
    j["scene"] = e.sceneName();
    j["frame"] = e.time().frameCount;
    j["time"] = e.time().time;
    j["timeScale"] = e.time().timeScale;
    j["flags"] = e.flags();
    ojson settings = ojson::object();
    for (auto& [k, v] : e.settings().all()) settings[k] = v;
    j["settings"] = std::move(settings);
    j["camera"] = std::move(camera);
    ojson objects = ojson::array();
    for (const SceneObject* root : e.roots()) addDepthFirst(*root, objects);
    j["objects"] = std::move(objects);
    tidyFloats(j);
    return j;
}

void SceneDump::tidyFloats(ojson& j) {
    if (j.is_number_float()) {
        char buf[32];
        // 0.1f held as a double is 0.10000000149; the shortest float text is "0.1", which strtod
        // reads back as the double 0.1. to_chars writes no terminator, hence the byte kept free
        // for it.
        auto r = std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(j.get<double>()));
        *r.ptr = '\0';
        j = std::strtod(buf, nullptr);
    } else if (j.is_structured()) {
        for (auto& v : j) tidyFloats(v);
    }
}

}  // namespace tb
