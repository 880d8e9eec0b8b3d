#pragma once
#include <array>

#include "SabunKopuk.h"

namespace tb {

// A star bubble: a snowball or a bad guy that pops it earns the level a star, and its three
// little stars ("starfall") tumble out and vanish after 3 s. It bobs like a soap bubble.
class Yildizkopuk : public SabunKopuk {
public:
    static void describe(TypeBuilder<Yildizkopuk>& t);
    void onStart() override;

protected:
    bool patlatir(const SceneObject& o) const override;
    void TriggerGeldi() override;

private:
    Ref<SceneObject> Star;
    std::array<Ref<SceneObject>, 3> Falls;
};

}  // namespace tb
