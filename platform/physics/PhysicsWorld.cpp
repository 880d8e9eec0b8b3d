#include "PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "../content/Resources.h"
#include "../core/Watched.h"
#include "Collider2D.h"
#include "PhysicsMath.h"
#include "Rigidbody2D.h"

namespace tb {

using physics::fromB2;
using physics::toB2;

namespace {

PhysicsWorld* gCurrent = nullptr;

template <class T>
void eraseOne(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

Collider2D& colliderOf(b2Fixture* f) { return *reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool onLayers(const Collider2D& c, uint32_t mask) { return (mask & LayerMatrix::bit(c.object().layer)) != 0; }

Ref<Collider2D> refOf(Collider2D& c) { return Ref<Collider2D>(std::static_pointer_cast<Collider2D>(c.shared_from_this())); }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    layers_.load(engine.resources(), engine.log());
    layerMasks_.emplace_back("Default", LayerMatrix::bit(0));
    for (int i = 0; i < LayerMatrix::kLayers; ++i) {
        std::string name = engine.resources().layerName(i);
        int n = engine.resources().layerNumber(name);
        if (n >= 0 && n < LayerMatrix::kLayers) layerMasks_.emplace_back(name, LayerMatrix::bit(n));
    }
    world_ = makeWorld();
    bodies_.reserve(1024);
    colliders_.reserve(1024);
    bodyOn_.reserve(1024);
    found_.reserve(256);
    gCurrent = this;
    engine.addSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto* c : colliders_) {
        c->forget();
        c->world_ = nullptr;
    }
    for (auto* b : bodies_) b->forget();
    world_.reset();
    if (gCurrent == this) gCurrent = nullptr;
    // The engine may have gone first; then it has let go of its systems already.
    try {
        if (&Engine::current() == &engine_) engine_.removeSystem(this);
    } catch (const MissingRef&) {
    }
}

PhysicsWorld& PhysicsWorld::current() {
    if (!gCurrent) throw MissingRef("no physics world is running");
    return *gCurrent;
}

PhysicsWorld* PhysicsWorld::tryCurrent() { return gCurrent; }

std::unique_ptr<b2World> PhysicsWorld::makeWorld() {
    auto w = std::make_unique<b2World>(toB2(kDefaultGravity));
    w->SetContactListener(&events_);
    w->SetContactFilter(&layers_);
    return w;
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);  // resting bodies feel the new pull
}

uint32_t PhysicsWorld::layerMask(std::string_view layerName) const {
    for (auto& [name, mask] : layerMasks_)
        if (name == layerName) return mask;
    return 0;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::syncAll() {
    // Nothing a sync reads has changed anywhere since the last one: no transform moved, no
    // setting changed, no body or collider came or went.
    SyncedClocks now{Transform::clock(), WatchedClock::now(), bodiesVersion_, playChanges_};
    if (now == synced_) return;
    for (auto* b : bodies_) b->sync();  // bodies first: colliders place themselves on them
    for (auto* c : colliders_) c->sync();
    synced_ = now;
}

void PhysicsWorld::writeBackAll() {
    // Box2D moves no body that sleeps through a step, and one woken within a step cannot fall
    // asleep again in it (its sleep time starts from zero): only one awake before or after the
    // step can have moved. Every body in the list has its Box2D half.
    for (auto* b : bodies_)
        if (b->awakeAtWriteBack_ || b->body_->IsAwake()) b->writeBack();
}

void PhysicsWorld::physicsStep(float dt) {
    syncAll();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBackAll();
    events_.deliver(engine_);
}

void PhysicsWorld::onSceneUnload() {
    // What is left survives the load: it moves into the new scene's world, at rest or moving.
    for (auto* c : colliders_) c->forget();
    for (auto* b : bodies_) b->detachBody();
    world_ = makeWorld();
    events_.clear();
    ++bodiesVersion_;
    for (auto* b : bodies_) {
        b->createBody(*world_);
        if (b->isActiveAndEnabled()) b->body_->SetEnabled(true);
    }
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::add(Rigidbody2D& b) {
    b.world_ = this;
    ++bodiesVersion_;
    bodies_.push_back(&b);
    auto at = bodyEntry(&b.object());
    if (at == bodyOn_.end() || at->first != &b.object())  // a second body on one object gets no colliders
        bodyOn_.insert(at, {&b.object(), &b});
    b.createBody(*world_);
}

void PhysicsWorld::remove(Rigidbody2D& b) {
    ++bodiesVersion_;
    {
        // Its colliders find another body or a static one of their own at the next sync.
        ContactEvents::Retouch same(events_);
        for (auto* c : colliders_)
            if (c->host_ == &b) c->loseBody();
    }
    eraseOne(bodies_, &b);
    if (auto it = bodyEntry(&b.object()); it != bodyOn_.end() && it->second == &b) bodyOn_.erase(it);
    if (b.body_) world_->DestroyBody(b.body_);
    b.forget();
}

void PhysicsWorld::add(Collider2D& c) {
    c.world_ = this;
    c.serial_ = nextSerial_++;
    colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider2D& c) {
    ++playChanges_;
    c.dropFixture();
    c.destroyOwnBody();
    eraseOne(colliders_, &c);
    c.forget();
    c.world_ = nullptr;
}

auto PhysicsWorld::bodyEntry(const SceneObject* o) const -> decltype(bodyOn_)::const_iterator {
    return std::lower_bound(bodyOn_.begin(), bodyOn_.end(), o,
                            [](const auto& e, const SceneObject* key) { return std::less<>()(e.first, key); });
}

Rigidbody2D* PhysicsWorld::hostFor(const SceneObject& o) const {
    for (const SceneObject* p = &o; p; p = p->transform().parentObject())
        if (auto it = bodyEntry(p); it != bodyOn_.end() && it->first == p) return it->second;
    return nullptr;
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, uint32_t layerMask, std::vector<Ref<Collider2D>>& out) {
    syncAll();
    out.clear();
    found_.clear();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.f);
    b2Transform at(toB2(center), b2Rot(0));
    struct Query : b2QueryCallback {
        b2CircleShape* circle;
        b2Transform* at;
        uint32_t mask;
        std::vector<Collider2D*>* found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D& c = colliderOf(f);
            if (onLayers(c, mask) && b2TestOverlap(circle, 0, f->GetShape(), 0, *at, f->GetBody()->GetTransform()))
                found->push_back(&c);
            return true;
        }
    } q;
    q.circle = &circle;
    q.at = &at;
    q.mask = layerMask;
    q.found = &found_;
    b2AABB box;
    box.lowerBound = toB2(center - Vec2{radius, radius});
    box.upperBound = toB2(center + Vec2{radius, radius});
    world_->QueryAABB(&q, box);
    std::sort(found_.begin(), found_.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    for (auto* c : found_) out.push_back(refOf(*c));
}

RaycastHit2D PhysicsWorld::lineCast(Vec2 from, Vec2 to, uint32_t layerMask) {
    syncAll();
    RaycastHit2D hit;
    if ((to - from).sqrLength() <= 0) return hit;
    struct Cast : b2RayCastCallback {
        uint32_t mask;
        Collider2D* best = nullptr;
        b2Vec2 point{0, 0}, normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2D& c = colliderOf(f);
            if (!onLayers(c, mask)) return -1;  // look through it
            best = &c;
            point = p;
            normal = n;
            fraction = fr;
            return fr;  // only nearer hits from now on
        }
    } cast;
    cast.mask = layerMask;
    world_->RayCast(&cast, toB2(from), toB2(to));
    if (!cast.best) return hit;
    hit.collider = refOf(*cast.best);
    hit.point = fromB2(cast.point);
    hit.normal = fromB2(cast.normal);
    hit.fraction = cast.fraction;
    return hit;
}

}  // namespace tb
