/*
 * Describes component classes as tables of named fields and methods, so content can make, fill,
 * dump and copy a component without knowing its C++ type. Registry::add builds a ComponentType and
 * passes a TypeBuilder over it to T::describe, which stores closures around member pointers. Those
 * closures go through FieldTraits, which holds the rules of each value type for writing to JSON,
 * reading from it and copying between components. References take a second step: a load leaves a
 * bind with deferObject to run later, while a copy looks its target up in the RefMap. A type must
 * be added before create can make it.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "../core/Component.h"
#include "../core/Math.h"
#include "../core/Ref.h"
#include "../core/Watched.h"
#include "Assets.h"
#include "Recycled.h"

namespace tb {

class SceneObject;
using json = nlohmann::json;

// A value in content that does not fit its field; the loader adds file and object path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field loader needs from the loader: assets by name and late-bound object paths.
class FieldIO {
public:
    virtual ~FieldIO() = default;
    virtual SpriteRef sprite(const std::string& name) = 0;
    virtual ClipRef clip(const std::string& name) = 0;
    // Resolves the path once the whole file is built, then calls bind.
    virtual void deferObject(const std::string& path, std::function<void(SceneObject*)> bind) = 0;
};

// Maps objects of a copied hierarchy to their copies, so references inside it follow.
using RefMap = std::map<const SceneObject*, SceneObject*>;

// Declared without a body on purpose: a field whose type has no specialization below fails to
// compile instead of failing at load. The second parameter gives partial specializations a place
// for enable_if, as Ref to a component uses.
template <class T, class = void>
struct FieldTraits;

// CHECK is pasted into fromJson, so it has to name its JSON value j. It runs before get because
// nlohmann's get casts between number kinds, turning 2.7 into 2 for an int, and because a throw at
// this point leaves v as it was.
#define TB_SIMPLE_FIELD(T, NAME, CHECK)                                                   \
    template <>                                                                           \
    struct FieldTraits<T> {                                                               \
        static const char* name() { return NAME; }                                        \
        static json toJson(const T& v) { return v; }                                      \
        static void fromJson(const json& j, T& v, FieldIO&) {                             \
            if (!(CHECK)) throw FieldError(std::string("expected ") + NAME);              \
            v = j.get<T>();                                                               \
        }                                                                                 \
        static void copy(const T& s, T& d, const RefMap&) { d = s; }                      \
    };
bool fitsInt(const json& j);
bool fitsFloat(const json& j);
TB_SIMPLE_FIELD(int, "int", fitsInt(j))
TB_SIMPLE_FIELD(float, "float", fitsFloat(j))
TB_SIMPLE_FIELD(bool, "bool", j.is_boolean())
TB_SIMPLE_FIELD(std::string, "string", j.is_string())
#undef TB_SIMPLE_FIELD

void vecFromJson(const json& j, float* out, int minN, int maxN, const char* what);

template <>
struct FieldTraits<Vec2> {
    static const char* name() { return "vec2"; }
    static json toJson(const Vec2& v) { return json::array({v.x, v.y}); }
    // Passing &v.x has the numbers written through one float pointer, so x and y must stay
    // adjacent floats in Vec2; Vec3 relies on the same layout.
    static void fromJson(const json& j, Vec2& v, FieldIO&) { vecFromJson(j, &v.x, 2, 2, "vec2 [x, y]"); }
    static void copy(const Vec2& s, Vec2& d, const RefMap&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
    static const char* name() { return "vec3"; }
    static json toJson(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
    static void fromJson(const json& j, Vec3& v, FieldIO&) {
        // Cleared first so the short form means z = 0 instead of keeping the field's earlier
        // value: [3, 4] loaded over (1, 1, 9) gives (3, 4, 0).
        v.z = 0;
        vecFromJson(j, &v.x, 2, 3, "vec3 [x, y] or [x, y, z]");
    }
    static void copy(const Vec3& s, Vec3& d, const RefMap&) { d = s; }
};
template <>
struct FieldTraits<Color> {
    static const char* name() { return "color"; }
    static json toJson(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
    static void fromJson(const json& j, Color& v, FieldIO&);
    static void copy(const Color& s, Color& d, const RefMap&) { d = s; }
};
template <>
struct FieldTraits<SpriteRef> {
    static const char* name() { return "sprite"; }
    // An empty reference is written as JSON null, which fromJson turns back into an empty
    // reference, so a dump can be loaded again.
    static json toJson(const SpriteRef& v) { return v ? json(v->name) : json(); }
    static void fromJson(const json& j, SpriteRef& v, FieldIO& io) {
        if (j.is_null()) { v.reset(); return; }
        if (!j.is_string()) throw FieldError("expected sprite name");
        v = io.sprite(j.get<std::string>());
    }
    static void copy(const SpriteRef& s, SpriteRef& d, const RefMap&) { d = s; }
};
template <>
struct FieldTraits<ClipRef> {
    static const char* name() { return "clip"; }
    static json toJson(const ClipRef& v) { return v ? json(v->name) : json(); }
    static void fromJson(const json& j, ClipRef& v, FieldIO& io) {
        if (j.is_null()) { v.reset(); return; }
        if (!j.is_string()) throw FieldError("expected clip name");
        v = io.clip(j.get<std::string>());
    }
    static void copy(const ClipRef& s, ClipRef& d, const RefMap&) { d = s; }
};

// SceneObject is only forward declared in this header, so the templates below reach objects
// through these plain functions. componentOf takes its type test as a function pointer for the
// same reason: it needs no template of its own.
json objectPathJson(const SceneObject* o);
SceneObject* mapObject(const SceneObject* o, const RefMap& m);
std::shared_ptr<Component> componentOf(SceneObject* o, bool (*is)(const Component*));
SceneObject* ownerOf(const Component* c);

// Reference to a scene object, written as a path in content.
template <>
struct FieldTraits<Ref<SceneObject>> {
    static const char* name() { return "object"; }
    static json toJson(const Ref<SceneObject>& v) { return objectPathJson(v.get()); }
    static void fromJson(const json& j, Ref<SceneObject>& v, FieldIO& io);
    static void copy(const Ref<SceneObject>& s, Ref<SceneObject>& d, const RefMap& m);
};

// Reference to a component, written as the path of its object.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool isA(const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }
    static const char* name() { return "component"; }
    static json toJson(const Ref<C>& v) { return objectPathJson(v ? ownerOf(v.get()) : nullptr); }
    static void fromJson(const json& j, Ref<C>& v, FieldIO& io) {
        if (j.is_null()) { v.reset(); return; }
        if (!j.is_string()) throw FieldError("expected object path");
        // The object may not be built yet, so only the path is handed over now. The bind keeps a
        // reference to v, which means the component, and the vector if v sits in one, must not
        // move or die before it runs. If the component found is not a C, the cast leaves v empty.
        io.deferObject(j.get<std::string>(), [&v](SceneObject* o) {
            v = Ref<C>(std::dynamic_pointer_cast<C>(componentOf(o, &isA)));
        });
    }
    static void copy(const Ref<C>& s, Ref<C>& d, const RefMap& m) {
        // The source's target is taken first and replaced only when its owner maps to another
        // object. A reference that leaves the copied hierarchy, where the map has nothing to
        // offer, goes on pointing at the same component as the source.
        d = s;
        if (C* c = s.get())
            if (SceneObject* o = mapObject(ownerOf(c), m))
                d = Ref<C>(std::dynamic_pointer_cast<C>(componentOf(o, &isA)));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Returns std::string, not const char* like the simple types, so that lists can nest: a vector
    // of float vectors reads "list of list of float".
    static std::string name() { return std::string("list of ") + FieldTraits<T>::name(); }
    static json toJson(const std::vector<T>& v) {
        json a = json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::toJson(e));
        return a;
    }
    static void fromJson(const json& j, std::vector<T>& v, FieldIO& io) {
        if (!j.is_array()) throw FieldError("expected " + name());
        // Clearing before the resize gives each item a fresh value instead of one left from the
        // old list. The full size is set before any item loads, because reference items hand out
        // their own address for a later bind and growing the vector would move them.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::fromJson(j[i], v[i], io);
            } catch (const FieldError& e) {
                // Each level of list adds its index in front, so a bad value in a nested list
                // reads "item 2: item 0: expected int".
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void copy(const std::vector<T>& s, std::vector<T>& d, const RefMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(s[i], d[i], m);
    }
};

// A watched setting reads and writes as its value; a load that changes it ticks the clock.
template <class T>
struct FieldTraits<Watched<T>> {
    static auto name() { return FieldTraits<T>::name(); }
    static json toJson(const Watched<T>& v) { return FieldTraits<T>::toJson(v.get()); }
    static void fromJson(const json& j, Watched<T>& v, FieldIO& io) {
        // Loads into a local and assigns once at the end, so a refused value leaves v untouched.
        // T's loader must be done with the local when it returns; one that binds later would be
        // left holding a dead reference.
        T value = v.get();
        FieldTraits<T>::fromJson(j, value, io);
        v = value;
    }
    static void copy(const Watched<T>& s, Watched<T>& d, const RefMap&) { d = s; }
};

// The values a numeric field accepts, each number of a vector or list alike; the loader refuses
// the rest, so nothing unusable reaches the physics or the drawing.
struct Range {
    double min, max;
};
void checkRange(const json& j, const Range& r);

// The three closures hold a member pointer and no object, so one FieldDesc serves all components
// of its type. They cast without a check: the Component passed in must really be of the type that
// registered the field.
struct FieldDesc {
    std::string name;
    std::string typeName;
    json defaultValue;
    std::optional<Range> range;
    std::function<json(const Component&)> get;
    std::function<void(Component&, const json&, FieldIO&)> set;
    std::function<void(const Component&, Component&, const RefMap&)> copy;
};

struct MethodDesc {
    std::string name;
    std::function<void(Component&)> call;
};

// One registered component type: how to make it, its public fields and its callable methods.
struct ComponentType {
    std::string name;
    // type_index has no default constructor, so it needs some starting value; no component has
    // type void, and Registry::add replaces it.
    std::type_index typeIndex{typeid(void)};
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldDesc> fields;
    std::vector<MethodDesc> methods;
    const FieldDesc* field(const std::string& n) const;
    const MethodDesc* method(std::string_view n) const;
    std::shared_ptr<Component> instantiate() const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}
    // Records one member as a field, in the order describe calls it, and returns the builder so
    // calls can be chained. V is deduced from the member pointer and picks the FieldTraits used.
    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member, std::optional<Range> range = std::nullopt) {
        FieldDesc f;
        f.name = name;
        f.range = range;
        f.typeName = FieldTraits<V>::name();
        // The default is whatever a freshly constructed T holds in this member. T therefore needs
        // a default constructor that can run during registration, once for each field.
        T probe;
        f.defaultValue = FieldTraits<V>::toJson(probe.*member);
        f.get = [member](const Component& c) { return FieldTraits<V>::toJson(static_cast<const T&>(c).*member); };
        f.set = [member, range](Component& c, const json& j, FieldIO& io) {
            // The range is tested on the JSON before the load touches the member, so a number out
            // of range leaves the component's old value in place.
            if (range) checkRange(j, *range);
            FieldTraits<V>::fromJson(j, static_cast<T&>(c).*member, io);
        };
        f.copy = [member](const Component& s, Component& d, const RefMap& m) {
            FieldTraits<V>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, m);
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        t_.methods.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    ComponentType& t_;
};

// The one table of component types; the loader, the dump and the tools all read it.
class Registry {
public:
    static Registry& instance();

    // T must have `static void describe(TypeBuilder<T>&)`.
    template <class T>
    void add(const std::string& name) {
        // The first registration of a name stands and a repeat is ignored, so calling add twice
        // does no harm.
        if (byName_.count(name)) return;
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->typeIndex = std::type_index(typeid(T));
        // allocate_shared puts the component and its reference count in one block taken from
        // Recycled<T>.
        t->make = [] { return std::static_pointer_cast<Component>(std::allocate_shared<T>(Recycled<T>{})); };
        TypeBuilder<T> b(*t);
        T::describe(b);
        // The raw pointer stays good after the move below, since moving a unique_ptr does not move
        // what it owns. Both maps are filled only after describe returns, so a describe that
        // throws registers nothing.
        byType_[t->typeIndex] = t.get();
        byName_[name] = std::move(t);
    }
    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(const std::type_info& ti) const;
    // Room for n components of type T made ahead, for a behaviour that adds them in play.
    template <class T>
    void reserve(int n) const {
        const ComponentType* t = find(typeid(T));
        if (!t) return;
        // All n components are alive together until the function returns, so n separate blocks are
        // asked for; dropping each in turn could reuse a single one. n must not be negative,
        // because as a size_t it would be huge and the reserve would throw.
        std::vector<std::shared_ptr<Component>> made;
        made.reserve(size_t(n));
        for (int i = 0; i < n; ++i) made.push_back(t->make());
    }
    template <class T>
    std::shared_ptr<T> create() const {
        const ComponentType* t = find(typeid(T));
        // An unregistered type is treated as a programming mistake here, while reserve quietly
        // does nothing for one.
        if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
        return std::static_pointer_cast<T>(t->instantiate());
    }
    const std::map<std::string, std::unique_ptr<ComponentType>>& all() const { return byName_; }

private:
    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

}  // namespace tb
