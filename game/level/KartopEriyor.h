#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Melts a thrown ball: it waits, shrinks, and then goes back to its pool (inactive, full size).
//
// A pooled ball keeps its melting behaviour switched off between throws rather than gaining a
// new one each time, so a throw makes nothing on the heap; switched off counts as removed.
class KartopEriyor : public Behaviour {
public:
    static void describe(TypeBuilder<KartopEriyor>& t);

    // Gives the ball a fresh melt: switches on the behaviour it carries, or adds one.
    static void Ekle(SceneObject& ball);
    // The melting behaviour the ball still carries from an earlier throw, if any.
    static KartopEriyor* Tasiyan(const SceneObject& ball);

    void onEnable() override;
    void onStep() override;
    // Whether the ball is under a melt: the dump lists the behaviour either way.
    void dumpExtra(nlohmann::json& j) const override;
    // Takes the behaviour off its ball at once, whatever its state.
    void Yoket();

private:
    Routine KartopErit(float sure);

    Vec3 hedefScale;
    float ErimeHIZI = 1;
    bool Basladi = false;
    float BeklemeSuresi = 7;
};

}  // namespace tb
