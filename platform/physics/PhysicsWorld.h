#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../core/Engine.h"
#include "../core/Math.h"
#include "ContactEvents.h"
#include "LayerMatrix.h"
#include "RaycastHit2D.h"

class b2World;

namespace tb {

class Collider2D;
class Rigidbody2D;

// The 2D rigid-body world of the running scene, in world units (metres), stepped by the engine's
// fixed physics step; a time scale of 0 holds it. Each step: moved transforms and changed
// settings go into Box2D, Box2D steps, bodies write their placement back into their transforms,
// then the step's contact events reach the behaviours.
//
// Make it right after the engine, before the first scene loads, and let it go before the
// engine; it joins the engine's systems itself. A new scene gets a fresh world with default
// gravity.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // The running world; throws MissingRef when there is none.
    static PhysicsWorld& current();
    static PhysicsWorld* tryCurrent();

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    // The mask of one layer by its project name; 0 for a name the project does not know.
    uint32_t layerMask(std::string_view layerName) const;

    // Every collider (triggers too) overlapping the circle whose object's layer is in the mask,
    // in the order the colliders were created. `out` is replaced.
    void overlapCircleAll(Vec2 center, float radius, uint32_t layerMask, std::vector<Ref<Collider2D>>& out);
    // The nearest collider the segment enters on the layers of the mask; one that holds the start
    // point does not count.
    RaycastHit2D lineCast(Vec2 from, Vec2 to, uint32_t layerMask);

    void physicsStep(float dt) override;
    void onSceneUnload() override;
    // The Box2D world itself, for benchmarks and tools that look underneath.
    b2World& box2d() { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    ContactEvents& events() { return events_; }
    Engine& engine() { return engine_; }
    std::unique_ptr<b2World> makeWorld();
    void add(Rigidbody2D& b);
    void remove(Rigidbody2D& b);
    void add(Collider2D& c);
    void remove(Collider2D& c);
    // The body of the nearest object up from o (o included) that has one.
    Rigidbody2D* hostFor(const SceneObject& o) const;
    // Moved transforms and changed settings into Box2D; queries see the scene as it is now.
    void syncAll();
    void writeBackAll();

    Engine& engine_;
    LayerMatrix layers_;
    ContactEvents events_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;  // in creation order
    // The body on each object, sorted by object so that a body added in play takes no memory.
    std::vector<std::pair<const SceneObject*, Rigidbody2D*>> bodyOn_;
    std::vector<std::pair<const SceneObject*, Rigidbody2D*>>::const_iterator bodyEntry(const SceneObject* o) const;
    // Counts changes to which objects have bodies and to the bodies' Box2D halves: a collider
    // that saw this count and an untouched transform last time still hangs where it was.
    uint64_t bodiesVersion_ = 0;
    // Counts bodies and colliders coming into play and leaving it.
    uint64_t playChanges_ = 0;
    // What the last sync saw; while all of it stands, every body and collider is in step.
    struct SyncedClocks {
        uint64_t transforms, settings, bodies, play;
        bool operator==(const SyncedClocks&) const = default;
    };
    SyncedClocks synced_{0, 0, ~uint64_t(0), 0};
    std::vector<Collider2D*> found_;  // query scratch
    // The project's layer names with their masks, read once: a lookup in play reads no JSON.
    std::vector<std::pair<std::string, uint32_t>> layerMasks_;
    uint64_t nextSerial_ = 1;
};

}  // namespace tb
