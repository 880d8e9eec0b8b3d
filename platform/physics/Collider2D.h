#pragma once
#include <cstdint>
#include <string>

#include "../content/Registry.h"
#include "../core/Component.h"
#include "../core/Math.h"
#include "../core/Watched.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace tb {

// The longest size, radius or offset content may give a collider, in meters: Box2D is tuned for
// objects of a few meters and asserts on shapes far beyond its range.
constexpr double kMaxPhysicsLength = 1000;

class PhysicsWorld;
class Rigidbody2D;

// The shape of an object in the physics world. It belongs to the body of the nearest object up
// its hierarchy that has a Rigidbody2D, or, with none, to a static body of its own that follows
// its transform. It follows the transform's scale too: a shrinking object shrinks its collider.
class Collider2D : public Component {
public:
    static const char* kindName() { return "2D collider"; }
    ~Collider2D() override;

    // Designer settings; a change made at run time takes effect before the next physics step.
    Watched<bool> isTrigger = false;  // reports enter and exit, pushes nothing
    Watched<float> friction = 0.4f;
    Watched<float> bounciness = 0;  // 0 stops dead, 1 bounces back at full speed
    Watched<Vec2> offset;           // in the object's local space

    // World-space box around the collider where its transform places it now.
    virtual Bounds bounds() const = 0;
    // Whether the world point lies inside; never while the collider is inactive.
    bool overlapPoint(Vec2 worldPoint) const { return isActiveAndEnabled() && contains(worldPoint); }
    Ref<Rigidbody2D> attachedRigidbody() const;
    // Whether it hangs on a body of its own object, whose object is then the attached body's too.
    bool onItsBodysObject() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    template <class T>
    static void describeCommon(TypeBuilder<T>& t) {
        t.template field<Watched<bool>>("isTrigger", &T::isTrigger)
            .template field<Watched<float>>("friction", &T::friction, Range{0, 100})
            .template field<Watched<float>>("bounciness", &T::bounciness, Range{0, 100})
            .template field<Watched<Vec2>>("offset", &T::offset, Range{-kMaxPhysicsLength, kMaxPhysicsLength});
    }

    // Where the collider's object sits in the frame of the body it belongs to.
    struct Placement {
        Vec2 position;
        float angle = 0;  // degrees
        Vec2 scale{1, 1};
        bool operator==(const Placement&) const = default;
    };
    // A point of the object's local space (offset not included) in the body's frame.
    Vec2 place(const Placement& p, Vec2 local) const;
    // World box around local points (offset added).
    Bounds boundsOf(const Vec2* localPoints, size_t count) const;
    void contentError(const std::string& what) const;
    // Box2D cannot handle thinner shapes; below this half-size a collider has no shape.
    static constexpr float kMinExtent = 0.0025f;

    virtual bool contains(Vec2 worldPoint) const = 0;
    virtual bool isCircle() const { return false; }
    // Writes the outline, placed and scaled, into a circle or polygon shape as isCircle says;
    // false, leaving the shape as it was, when the outline has no area at this scale.
    virtual bool shapeInto(b2Shape& shape, const Placement& p) const = 0;
    // True once after the size settings change.
    virtual bool takeGeometryChange() = 0;

private:
    friend class PhysicsWorld;
    friend class ContactEvents;

    bool inWorld() const;
    // The transform stamp that tells whether the fixture may need placing again.
    uint64_t placementStamp() const;
    // Brings the fixture up to date with the object's state, hierarchy, transform and settings.
    void sync();
    void leaveWorld();
    Placement placement(const Rigidbody2D* host) const;
    b2Body* ownStaticBody();
    void createFixture(const Placement& p);
    void reshape(const Placement& p);
    void dropFixture();
    void settleBody();
    void destroyOwnBody();
    void updateMaterial();
    void loseBody();
    void forget();

    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;  // creation order, for queries that list colliders
    Rigidbody2D* host_ = nullptr;
    b2Body* body_ = nullptr;  // the body the fixture hangs on
    b2Body* ownBody_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Vec2 ownPos_;
    float ownRot_ = 0;
    Placement placed_;
    Vec2 placedOffset_;
    bool placedTrigger_ = false;
    int placedLayer_ = 0;
    float placedFriction_ = 0, placedBounciness_ = 0;  // what the fixture has, read without touching it
    // What the last full sync saw: while the transform's stamp and the world's bodies stay the
    // same, the host, the body and the placement do too.
    bool settled_ = false;
    uint64_t settledStamp_ = 0;
    uint64_t settledBodies_ = 0;
    uint64_t settledSettings_ = 0;  // the settings clock at the last sync
};

}  // namespace tb
