#pragma once
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace tbtest {

// Notes every contact hook it gets, as "enter Ball", "exit Ball" or "hit Ceiling".
class ContactLog : public tb::Behaviour {
public:
    static void describe(tb::TypeBuilder<ContactLog>& t) { t.field("keepNames", &ContactLog::keepNames); }
    bool keepNames = true;  // off where the test counts heap allocations
    int enters = 0, exits = 0, hits = 0;
    std::vector<std::string> events;
    tb::Collision2D lastHit;

    void onTriggerEnter(tb::Collider2D& other) override;
    void onTriggerExit(tb::Collider2D& other) override;
    void onCollisionEnter(const tb::Collision2D& c) override;
};

// A scene of its own: an engine over the physics fixture content with a physics world.
struct PhysicsScene {
    PhysicsScene();
    static constexpr float kStep = tb::Time::kFixedStep;

    tb::Ref<tb::SceneObject> object(const std::string& name, tb::Vec2 pos, tb::Vec2 scale = {1, 1}, int layer = 0);
    // A dynamic ball of the given radius.
    tb::Ref<tb::Rigidbody2D> ball(const std::string& name, tb::Vec2 pos, float radius = 0.5f, int layer = 0);
    // A box collider of unit size scaled to `scale`, static unless a body is added.
    tb::Ref<tb::BoxCollider2D> box(const std::string& name, tb::Vec2 pos, tb::Vec2 scale, bool trigger = false,
                                   int layer = 0);
    // Frames of exactly one physics step each.
    void steps(int n);
    int errors() const { return h.log.errorCount(); }

    EngineHarness h;
    tb::Engine& engine = *h.engine;
    tb::PhysicsWorld world{engine};
};

// World (x, y) of an object or of a component's object.
template <class T>
tb::Vec2 posOf(const tb::Ref<T>& r) { return r->transform().position().xy(); }

}  // namespace tbtest
