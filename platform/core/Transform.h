#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Math.h"
#include "Ref.h"

namespace tb {

class SceneObject;

// Position, rotation about z (degrees) and scale of a scene object relative to its parent.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; touch(); }
    float localRotation() const { return localRot_; }
    void setLocalRotation(float deg) { localRot_ = deg; touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; touchScale(); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDeg);
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec2 transformDirection(Vec2 local) const;

    Transform* parent() const;
    SceneObject* parentObject() const { return parent_; }
    // Reparent; with keepWorld the object stays where it is on screen.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    SceneObject* child(int i) const { return children_.at(size_t(i)); }
    // Finds a direct child by name, or a path "a/b"; inactive children count too.
    Ref<SceneObject> find(std::string_view path) const;
    int siblingIndex() const;
    bool isChildOf(const SceneObject& ancestor) const;
    // Room for one more child, so an object attached in play (an ice shell on a frozen bad guy)
    // finds its place ready.
    void keepRoomForChild() { children_.reserve(children_.size() + 1); }

    SceneObject& object() const { return owner_; }

    // Every change of a placement takes a new stamp from one clock, so a reader that kept the
    // stamp of its last look knows whether this object's world placement may have changed since:
    // it has not while no stamp up the parent chain is newer than that one.
    static uint64_t clock() { return clock_; }
    uint64_t placementStamp() const { return parent_ ? newestUp(&Transform::stamp_) : stamp_; }
    // The same for the world scale alone (lossyScale), which a move or a turn leaves alone.
    uint64_t scaleStamp() const { return parent_ ? newestUp(&Transform::scaleStamp_) : scaleStamp_; }

private:
    friend class SceneObject;
    friend class Engine;
    // 2x3 affine matrix (a b c d tx ty) of the local-to-world mapping in the plane.
    struct Affine { float a, b, c, d, tx, ty, z; };
    Affine worldMatrix() const;
    uint64_t newestUp(uint64_t Transform::*stamp) const;
    void touch() { stamp_ = ++clock_; }
    void touchScale() { scaleStamp_ = stamp_ = ++clock_; }

    static inline uint64_t clock_ = 0;

    SceneObject& owner_;
    Vec3 localPos_;
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    uint64_t stamp_ = 0;
    uint64_t scaleStamp_ = 0;  // the last change of localScale_ or of the parent
};

}  // namespace tb
