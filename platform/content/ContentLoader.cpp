/*
 * Turns JSON into detached object trees in two phases. First build creates an object or clones a
 * template, apply sets its keys and recurses into children, and applyComponent passes each value
 * to its field descriptor, which calls back into this loader for sprites, clips and object
 * references. References only queue up in pending_; resolvePending binds them once the whole tree
 * stands. The object count and the scene roots are not reset between loads, so each file needs a
 * fresh loader.
 */
#include "ContentLoader.h"

#include "../core/SceneObject.h"
#include "Resources.h"

#include <cmath>

namespace tb {

using nlohmann::json;

namespace {

// Counts the object itself as well as its descendants, so a lone object gives 1.
int countObjects(const SceneObject& o) {
    int n = 1;
    for (const SceneObject* c : o.transform().children()) n += countObjects(*c);
    return n;
}

}  // namespace

void ContentLoader::fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + where + ": " + what);
}

std::vector<std::shared_ptr<SceneObject>> ContentLoader::loadScene(const std::string& name) {
    file_ = "scenes/" + name + ".json";
    json doc = res_.readJson("scenes", name);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        fail("top level", "expected an object with an \"objects\" list");
    // Unknown keys are errors here and further down, so a misspelt key is reported instead of
    // being ignored.
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "comment") fail("top level", "unknown key \"" + k + "\"");
    res_.prefetchSprites(doc);
    const json& objs = doc["objects"];
    for (size_t i = 0; i < objs.size(); ++i) sceneRoots_.push_back(build(objs[i], "objects[" + std::to_string(i) + "]"));
    // Must wait until every root is built: a field in the first object may name a path under the
    // last one.
    resolvePending();
    return sceneRoots_;
}

std::shared_ptr<SceneObject> ContentLoader::loadTemplate(const std::string& name) {
    file_ = "templates/" + name + ".json";
    json doc = res_.readJson("templates", name);
    auto root = build(doc, "root");
    // Set before resolvePending, which looks paths up from this root when it is set and among the
    // scene roots otherwise.
    templateRoot_ = root.get();
    resolvePending();
    return root;
}

std::shared_ptr<SceneObject> ContentLoader::build(const json& node, const std::string& where) {
    if (!node.is_object()) fail(where, "expected an object");
    if (++objects_ > kMaxObjects) fail(where, "more than " + std::to_string(kMaxObjects) + " objects in one file");
    std::shared_ptr<SceneObject> o;
    bool instance = node.contains("template");
    if (instance) {
        if (!node["template"].is_string()) fail(where, "field \"template\": expected a template name");
        std::string t = node["template"].get<std::string>();
        std::shared_ptr<SceneObject> proto;
        try {
            proto = res_.templateObject(t);
        } catch (const ContentError& e) {
            // Wraps the template's own message, so the error names both the place of the instance
            // and the trouble inside the template.
            fail(where, std::string("template \"") + t + "\": " + e.what());
        }
        // Copies count too: a small file of many large instances would fill the memory.
        objects_ += countObjects(*proto) - 1;
        // The entry itself was counted above, hence the minus one: an instance of a 5-object
        // template adds 1 there and 4 here. The check comes before the clone, so an oversized copy
        // is never made.
        if (objects_ > kMaxObjects) fail(where, "more than " + std::to_string(kMaxObjects) + " objects in one file");
        o = cloneHierarchy(*proto);
    } else {
        o = std::make_shared<SceneObject>();
    }
    // Only for messages: the name in the file if there is one, otherwise the name the new or
    // cloned object already has.
    std::string label = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : o->name;
    apply(*o, node, where + " \"" + label + "\"", instance);
    return o;
}

void ContentLoader::apply(SceneObject& o, const json& node, const std::string& where, bool isInstance) {
    // Placements far off the screen or scaled beyond reason would reach the physics as shapes it
    // cannot hold.
    auto number = [&](const json& j, const char* key, double limit) {
        // Written as a negated "within the limit" so that NaN, which fails every comparison, is
        // refused too.
        if (!j.is_number() || !(std::fabs(j.get<double>()) <= limit))
            fail(where, std::string("field \"") + key + "\": expected numbers from -" + json(limit).dump() + " to " +
                            json(limit).dump());
        return j.get<float>();
    };
    // Reads node[key] without a check, so call it only for a key that is present. A single number
    // is accepted for scale alone: 2 becomes (2, 2, 1). With two numbers z comes from dflt, not
    // from the object, so [3, 4] as the position of an instance sets z to 0 whatever its template
    // had.
    auto vec = [&](const char* key, Vec3 dflt, double limit) {
        const json& j = node[key];
        if (j.is_number() && std::string(key) == "scale") {
            float s = number(j, key, limit);
            return Vec3{s, s, 1};
        }
        if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(where, std::string("field \"") + key + "\": expected [x, y] or [x, y, z]");
        return Vec3{number(j[0], key, limit), number(j[1], key, limit), j.size() > 2 ? number(j[2], key, limit) : dflt.z};
    };
    // The json type walks its keys in sorted order, not in file order: "children" is handled
    // before "components", and "name" after both. No branch may count on a key written earlier in
    // the file.
    for (auto& [key, val] : node.items()) {
        if (key == "template" || key == "comment") continue;
        if (key == "name") {
            if (!val.is_string()) fail(where, "field \"name\": expected text");
            o.name = val.get<std::string>();
        } else if (key == "tag") {
            if (!val.is_string()) fail(where, "field \"tag\": expected text");
            o.tag = val.get<std::string>();
        } else if (key == "layer") {
            if (val.is_number_integer() && val.get<int>() >= 0 && val.get<int>() < 32) {
                o.layer = val.get<int>();
            } else if (val.is_string() && res_.layerNumber(val.get<std::string>()) >= 0) {
                o.layer = res_.layerNumber(val.get<std::string>());
            } else {
                fail(where, "field \"layer\": expected a layer number 0-31 or a layer name from project.json");
            }
        } else if (key == "active") {
            if (!val.is_boolean()) fail(where, "field \"active\": expected true or false");
            o.setActive(val.get<bool>());
        } else if (key == "position") {
            o.transform().setLocalPosition(vec("position", {0, 0, 0}, kMaxCoordinate));
        } else if (key == "rotation") {
            o.transform().setLocalRotation(number(val, "rotation", 1e6));
        } else if (key == "scale") {
            o.transform().setLocalScale(vec("scale", {1, 1, 1}, kMaxScale));
        } else if (key == "components") {
            if (!val.is_array()) fail(where, "field \"components\": expected a list");
            if (val.size() > kMaxComponents)
                fail(where, "field \"components\": more than " + std::to_string(kMaxComponents) + " components");
            for (auto& cj : val) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    fail(where, "component: expected an object with a \"type\"");
                std::string type = cj["type"].get<std::string>();
                const ComponentType* t = Registry::instance().find(type);
                if (!t) fail(where, "unknown component type \"" + type + "\"");
                Component* target = nullptr;
                // In an instance an entry changes the first live component of its type that the
                // object already has, and adds one only if there is none. In a plain object each
                // entry adds a component, so listing a type twice gives two.
                if (isInstance)
                    for (auto& c : o.components())
                        if (&c->type() == t && !c->removed()) { target = c.get(); break; }
                if (!target) {
                    auto c = t->instantiate();
                    target = c.get();
                    o.attach(c);
                }
                applyComponent(*target, cj, where + ", component " + type);
            }
        } else if (key == "children") {
            if (!val.is_array()) fail(where, "field \"children\": expected a list");
            // Every walk over a hierarchy recurses, so a file may not nest objects without end.
            if (depth_ >= kMaxNesting) fail(where, "objects nested more than " + std::to_string(kMaxNesting) + " deep");
            // The root is read at depth 0 and its children at depth 1, so objects may sit 64
            // levels below the root, but one on the 64th level may not have a "children" list.
            ++depth_;
            for (size_t i = 0; i < val.size(); ++i) {
                const json& cj = val[i];
                std::string cwhere = where + "/children[" + std::to_string(i) + "]";
                Ref<SceneObject> existing;
                // Inside an instance, a named child without a "template" key is first looked up in
                // the cloned tree. If found it is edited in place, otherwise the entry builds a
                // new child.
                if (isInstance && cj.is_object() && !cj.contains("template") && cj.contains("name") && cj["name"].is_string())
                    existing = o.transform().find(cj["name"].get<std::string>());
                // The edited child came with the clone, so it was counted there and its own
                // components and children are matched the same way.
                if (SceneObject* e = existing.get())
                    apply(*e, cj, cwhere + " \"" + e->name + "\"", true);
                else
                    SceneObject::adoptDetached(o, build(cj, cwhere));
            }
            --depth_;
        } else {
            fail(where, "unknown key \"" + key + "\"");
        }
    }
}

void ContentLoader::applyComponent(Component& c, const json& node, const std::string& where) {
    const ComponentType& t = c.type();
    for (auto& [key, val] : node.items()) {
        if (key == "type" || key == "comment") continue;
        // Belongs to the component itself rather than to its type's described fields, so it is
        // handled before the field lookup.
        if (key == "enabled") {
            if (!val.is_boolean()) fail(where, "field \"enabled\": expected true or false");
            c.setEnabled(val.get<bool>());
            continue;
        }
        const FieldDesc* f = t.field(key);
        if (!f) fail(where, "unknown field \"" + key + "\"");
        // The current* members are set before f->set because deferObject may be called from inside
        // it and copies them into the pending entry.
        currentWhere_ = where + ", field \"" + key + "\"";
        // A field given twice (a component listed twice in one instance) replaces the value whose
        // references still wait; they would bind into storage the second value has freed.
        std::erase_if(pending_, [&](const Pending& p) { return p.component == &c && p.field == f; });
        currentComponent_ = &c;
        currentField_ = f;
        try {
            f->set(c, val, *this);
        } catch (const FieldError& e) {
            // A FieldError knows only what was wrong with the value; the place, the key and the
            // expected type are added here.
            fail(where, "field \"" + key + "\": " + e.what() + " (a " + f->typeName + ")");
        }
    }
}

// Turns a ContentError into the FieldError that applyComponent catches, so a missing sprite is
// reported with the object and field that asked for it.
SpriteRef ContentLoader::sprite(const std::string& name) {
    try {
        return res_.sprite(name);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
}

// Converts errors for the same reason as sprite does.
ClipRef ContentLoader::clip(const std::string& name) {
    try {
        return res_.clip(name);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
}

// Keeps the place and the field along with the path, since by the time the path is looked up the
// loader has moved on to other fields.
void ContentLoader::deferObject(const std::string& path, std::function<void(SceneObject*)> bind) {
    pending_.push_back({path, std::move(bind), currentWhere_, currentComponent_, currentField_});
}

void ContentLoader::resolvePending() {
    for (auto& p : pending_) {
        SceneObject* found = nullptr;
        if (templateRoot_) {
            // An empty path or "." means the template's root itself; other paths start below it,
            // without the root's name.
            found = (p.path.empty() || p.path == ".") ? templateRoot_ : templateRoot_->transform().find(p.path).get();
        } else {
            // In a scene the first part names a root: "Boss/Arm/Gun" splits into head "Boss" and
            // rest "Arm/Gun", while plain "Boss" leaves rest empty and means the root itself.
            std::string rest = p.path;
            std::string head = rest.substr(0, rest.find('/'));
            rest = rest.size() > head.size() ? rest.substr(head.size() + 1) : "";
            for (auto& r : sceneRoots_)
                if (r->name == head) {
                    // Roots may share a name, so the search goes on until one of them has the rest
                    // of the path; the first in file order wins.
                    found = rest.empty() ? r.get() : r->transform().find(rest).get();
                    if (found) break;
                }
        }
        if (!found) fail(p.where, "no object at path \"" + p.path + "\"");
        // Writes into the component's field, which must still be at the address it had when the
        // value was read.
        p.bind(found);
    }
    pending_.clear();
}

}  // namespace tb
