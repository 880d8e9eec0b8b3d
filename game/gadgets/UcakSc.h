#pragma once
#include "game/level/Yedekler.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Rigidbody2D;

// The bomber plane "Ucak": it shuttles between its markers "sol" and "sag" at `Hiz`, facing
// the way it flies with its smoke "Duman" behind it, and drops a copy of its hidden "nuke" when
// something enters it, one at a time: the nuke clears `Bombaladi` when it goes off.
class UcakSc : public Behaviour {
public:
    float Hiz = 1;
    bool Aktif = true;
    bool Bombaladi = false;

    static void describe(TypeBuilder<UcakSc>& t);
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;
    void onStep() override;

private:
    void YonCevir();

    Vec3 ilkSol;
    Vec3 ilkSag;
    bool SagaBakiyor = true;
    Ref<SceneObject> Nuke;
    Yedekler bombalar_;
    Ref<SceneObject> DumanGo;
    Ref<Rigidbody2D> govde_;
};

}  // namespace tb
