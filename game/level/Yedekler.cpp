#include "Yedekler.h"

#include "platform/core/Engine.h"

namespace tb {

void Yedekler::doldur(const Ref<SceneObject>& original, int n) {
    original_ = original;
    yedek_.clear();
    siradaki_ = 0;
    if (!original) return;
    yedek_.reserve(size_t(n));
    for (int i = 0; i < n; ++i) yedek_.push_back(engine().instantiate(*original));
}

Ref<SceneObject> Yedekler::al() {
    while (siradaki_ < yedek_.size())
        // A copy the scene has destroyed meanwhile is passed over.
        if (Ref<SceneObject>& copy = yedek_[siradaki_++]) return copy;
    return original_ ? engine().instantiate(*original_) : Ref<SceneObject>();
}

}  // namespace tb
