#pragma once
#include <string>

#include "ButtonLook.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Settings;

class KontrolerSc;

// A button of the menus inside a level (intro, pause button, pause, win and lose menus); its
// scene object's name says what it does. Also the level's sound switch and video button.
class PauseSc : public Behaviour {
public:
    int ToplamLevel = 60;
    int DokunmaID = -1;
    ClipRef BasmaSesi;  // the click of a press; none: silent

    static void describe(TypeBuilder<PauseSc>& t);
    void onStart() override;
    void onFrame() override;

    void Basladi();
    void Surtundu();
    void UzakSurtundu();
    void DokunmaBitti();

    // The ad manager's news for the video button: a video is ready / the video is over.
    void rewardGeldiGizle();
    void rewardGeldiBitti();
    void rewardODULVER();

private:
    template <class T>
    friend void sesDegistir(T& button, Settings& s);
    void SesAc();
    void SesKapat();
    void Buyut();
    void Kucult();
    void sesDegistir();
    void bossuBaslat();
    // Leaves the level for `scene`; a scene that is not there keeps the player in this menu.
    void sahneyeGit(const std::string& scene);
    std::string sonrakiLevel(int n) const;
    static constexpr int kLevelAraligi = 100;  // how far past a level "next" looks for the next one
    void videoGoster(bool hazir);
    KontrolerSc& kontroller() const;

    ButtonLook look;
    Ref<SceneObject> SesAktifGo;
    Ref<SceneObject> SesKapaliGo;
};

}  // namespace tb
