#pragma once
#include <vector>

#include "Pooler.h"

namespace tb {

class Animator;

// The hero: poses through its animator, and the dotted trail of the last normal throw.
class TombikSc : public Pooler {
public:
    Ref<SceneObject> OncekiGo;

    static void describe(TypeBuilder<TombikSc>& t);
    void onCreate() override;
    void onStart() override;
    void onStep() override;

    void MutluEt();
    void MutsuzEt();
    // Drops the aiming pose without a throw.
    void MutluBirak();
    void LevelKazandi();
    void TrailerGizle();
    void TrailerCiz();

private:
    // The shown dot named "Trail_" followed by the number, if any.
    Ref<SceneObject> izBul(int numara) const;
    void izAdi(SceneObject& dot, int numara) const;
    static bool Gorunur(Vec3 point);

    Ref<Animator> anim;
    Ref<SceneObject> Trailer;
    bool TrailerAktif = false;
    float minPixelAralik = 0.4f;
    Ref<SceneObject> AttigiGo;
    int TrailSay = 0;

    std::vector<SceneObject*> gizlenecek_;
};

}  // namespace tb
