#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tb {

// Unused copies of a template, made hidden when the level starts, for a gadget that spends a
// copy for good each time (a dynamite stick, a nuke): taking one makes nothing new while they
// last. A copy's body is first made when the copy is first shown, just as for a copy made then,
// so physics sees the same bodies in the same order either way.
class Yedekler {
public:
    // n copies of the original, which must be hidden by then.
    void doldur(const Ref<SceneObject>& original, int n);
    // An unused copy, as the template was when the level started; a new copy of the template
    // when none is left.
    Ref<SceneObject> al();

private:
    Ref<SceneObject> original_;
    std::vector<Ref<SceneObject>> yedek_;
    size_t siradaki_ = 0;
};

}  // namespace tb
