#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class TextLabel;
class ParticleSystem;
class KontrolerSc;

// The state of one level: balls left, bad guys down, and the win sequence. Root of the
// throwing rig; makes the level controller when the level is created.
class TombikMainSc : public Behaviour {
public:
    int TopSayisi = 5;

    static void describe(TypeBuilder<TombikMainSc>& t);
    void onCreate() override;
    void onStart() override;

    // Spends a ball; returns the count before the call (0: there was none left).
    int TopAzalt();
    void KotuAzalt();

    void addTextGiz();
    void KazandiSnows();
    void OyunuKazandiInter();
    void NextMenu();

private:
    Routine NextLevel(float delay);
    KontrolerSc& kontroller() const;

    Ref<SceneObject> SayacGo;
    Ref<SceneObject> TopSayar;
    int Kotusay = 0;
    int OluKotu = 0;
    Ref<TextLabel> leveltxt;
    Ref<TextLabel> toptext;
    Ref<ParticleSystem> snowparticl;
    Ref<SceneObject> addTextgo;
    int bonus_ = 0;  // balls granted by a rewarded video for this start
};

}  // namespace tb
