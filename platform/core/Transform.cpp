/*
 * World placement is worked out on demand by walking up the parent chain; only local values are
 * stored. World setters convert into the parent's space first, and changes take a new stamp for
 * readers that compare stamps. Reparenting moves the object between child lists or the engine's
 * roots, then tells the engine.
 */
#include "Transform.h"

#include <algorithm>

#include "Engine.h"
#include "SceneObject.h"

namespace tb {

Transform::Affine Transform::worldMatrix() const {
    float c = std::cos(localRot_ * kDeg2Rad), s = std::sin(localRot_ * kDeg2Rad);
    // Scale applies first, then rotation, then the offset: with scale 2 and 90 degrees, the point
    // (1, 0) lands on (0, 2) before the offset.
    Affine l{c * localScale_.x, -s * localScale_.y, s * localScale_.x, c * localScale_.y, localPos_.x, localPos_.y,
             localPos_.z};
    if (!parent_) return l;
    Affine p = parent_->transform_.worldMatrix();
    // The parent's matrix applies after the local one: local x 3 under an unrotated parent at x 10
    // with scale 2 is world x 16. Depth only adds up, unaffected by scale.
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d,
            p.a * l.tx + p.b * l.ty + p.tx, p.c * l.tx + p.d * l.ty + p.ty, p.z + l.z};
}

Vec3 Transform::position() const {
    Affine m = worldMatrix();
    return {m.tx, m.ty, m.z};
}

void Transform::setPosition(Vec3 world) {
    localPos_ = parent_ ? parent_->transform_.inverseTransformPoint(world) : world;
    touch();
}

float Transform::rotation() const {
    // A plain sum of angles, not wrapped: 270 under 180 reads 450.
    float r = localRot_;
    for (SceneObject* p = parent_; p; p = p->transform_.parent_) r += p->transform_.localRot_;
    return r;
}

void Transform::setRotation(float worldDeg) {
    localRot_ = worldDeg - (parent_ ? parent_->transform_.rotation() : 0.f);
    touch();
}

// The newest of one kind of stamp on this object and up its parent chain.
uint64_t Transform::newestUp(uint64_t Transform::*stamp) const {
    uint64_t s = this->*stamp;
    for (SceneObject* p = parent_; p; p = p->transform_.parent_) s = std::max(s, p->transform_.*stamp);
    return s;
}

// A product per axis that ignores rotation, so a turned child of an unevenly scaled parent gets
// only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = parent_; p; p = p->transform_.parent_) {
        Vec3 ps = p->transform_.localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Affine m = worldMatrix();
    return {m.a * local.x + m.b * local.y + m.tx, m.c * local.x + m.d * local.y + m.ty, m.z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Affine m = worldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A scale of zero on x or y flattens the plane and has no inverse, so the answer is the local
    // origin with the depth difference kept.
    if (std::fabs(det) < 1e-12f) return {0, 0, world.z - m.z};
    float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det, world.z - m.z};
}

Vec2 Transform::transformDirection(Vec2 local) const { return rotate(local, rotation()); }

Transform* Transform::parent() const { return parent_ ? &parent_->transform_ : nullptr; }

void Transform::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so an object can't become its own parent either.
    for (SceneObject* p = newParent; p; p = p->transform_.parent_)
        if (p == &owner_) return;  // would make a cycle
    // Read before the links change, because all three are computed through parent_.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    Engine* eng = owner_.engine_;
    if (parent_) {
        auto& sib = parent_->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &owner_), sib.end());
    } else if (eng) {
        auto& roots = eng->roots_;
        roots.erase(std::remove_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &owner_; }),
                    roots.end());
    }
    parent_ = newParent;
    touchScale();
    if (parent_)
        parent_->transform_.children_.push_back(&owner_);
    else if (eng)
        eng->roots_.push_back(owner_.shared_from_this());
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
        // A zero parent scale can't be divided out, so the world value is kept as it is; otherwise
        // world 6 under parent 3 stores 2.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        setRotation(wr);
        setPosition(wp);
    }
    if (eng) eng->activeChanged(owner_);
}

// An empty path gives this object. Each step takes the first child that matches and does not go
// back to try a later one of the same name.
Ref<SceneObject> Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (SceneObject* c : t->children_)
            if (c->name == part && !c->destroyed()) { next = &c->transform_; break; }
        if (!next) return {};
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t->owner_.ref();
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->transform_.children_;
    return int(std::find(sib.begin(), sib.end(), &owner_) - sib.begin());
}

// An object counts as a child of itself, since the walk starts at the owner.
bool Transform::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = &owner_; p; p = p->transform_.parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace tb
