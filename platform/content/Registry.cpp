/*
 * Looks up component types by name or C++ type, and converts field values between JSON and memory.
 * A ComponentType creates components and finds their field and method descriptors; the converters
 * check a value before storing it and throw FieldError with what was expected. References to
 * objects are handed to the FieldIO to be bound later, and are remapped when a hierarchy is
 * copied.
 */
#include "Registry.h"

#include "../core/SceneObject.h"

#include <cmath>
#include <limits>

namespace tb {

Registry& Registry::instance() {
    static Registry r;
    return r;
}

const ComponentType* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::find(const std::type_info& ti) const {
    auto it = byType_.find(std::type_index(ti));
    return it == byType_.end() ? nullptr : it->second;
}

const FieldDesc* ComponentType::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodDesc* ComponentType::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Stamps the component with a plain pointer to this descriptor, which therefore has to outlive it.
std::shared_ptr<Component> ComponentType::instantiate() const {
    auto c = make();
    c->type_ = this;
    return c;
}

bool fitsInt(const json& j) {
    // Unsigned values are compared as unsigned: read as int64_t, the largest of them would wrap to
    // -1 and pass.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!j.is_number_integer()) return false;
    int64_t v = j.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A double beyond a float's range would become infinity.
bool fitsFloat(const json& j) { return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max(); }

// Both bounds are allowed. Arrays are checked element by element, and values that are not numbers
// pass, leaving their type to the converter.
void checkRange(const json& j, const Range& r) {
    if (j.is_array()) {
        for (auto& e : j) checkRange(e, r);
    } else if (j.is_number() && !(j.get<double>() >= r.min && j.get<double>() <= r.max)) {
        auto shortest = [](double v) { json n = v; return n.dump(); };
        throw FieldError(j.dump() + " is out of range; expected numbers from " + shortest(r.min) + " to " + shortest(r.max));
    }
}

// Needs room for maxN floats in out. Elements the array does not give keep the caller's values,
// and a bad element throws after earlier ones were written.
void vecFromJson(const json& j, float* out, int minN, int maxN, const char* what) {
    if (!j.is_array() || int(j.size()) < minN || int(j.size()) > maxN) throw FieldError(std::string("expected ") + what);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!fitsFloat(j[i])) throw FieldError(std::string("expected ") + what);
        out[i] = j[i].get<float>();
    }
}

void FieldTraits<Color>::fromJson(const json& j, Color& v, FieldIO&) {
    if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Two hex digits from position i, already checked above, so stoi cannot throw:
            // "#ff8000" gives 1, 128/255, 0 and an alpha of 1.
            auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f; };
            v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
            return;
        }
        throw FieldError("expected colour \"#rrggbb\" or [r, g, b, a]");
    }
    // A local array keeps v unchanged on failure and supplies alpha 1 for [r, g, b].
    float c[4] = {1, 1, 1, 1};
    vecFromJson(j, c, 3, 4, "colour [r, g, b] or [r, g, b, a] from 0 to 1");
    v = {c[0], c[1], c[2], c[3]};
}

json objectPathJson(const SceneObject* o) { return o ? json(o->path()) : json(); }

// Null means the object is not among those being remapped.
SceneObject* mapObject(const SceneObject* o, const RefMap& m) {
    auto it = m.find(o);
    return it == m.end() ? nullptr : it->second;
}

std::shared_ptr<Component> componentOf(SceneObject* o, bool (*is)(const Component*)) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (!c->removed() && is(c.get())) return c;
    return nullptr;
}

SceneObject* ownerOf(const Component* c) { return c ? &c->object() : nullptr; }

void FieldTraits<Ref<SceneObject>>::fromJson(const json& j, Ref<SceneObject>& v, FieldIO& io) {
    if (j.is_null()) { v.reset(); return; }
    if (!j.is_string()) throw FieldError("expected object path");
    // Captures the field by reference, so its storage must stay in place until the loader binds or
    // drops the request.
    io.deferObject(j.get<std::string>(), [&v](SceneObject* o) { v = o ? o->ref() : Ref<SceneObject>(); });
}

void FieldTraits<Ref<SceneObject>>::copy(const Ref<SceneObject>& s, Ref<SceneObject>& d, const RefMap& m) {
    // The original target stays when the map lacks it, so references leading out of the copied
    // hierarchy still point at the same object.
    d = s;
    if (SceneObject* o = mapObject(s.get(), m)) d = o->ref();
}

}  // namespace tb
