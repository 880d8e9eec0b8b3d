#pragma once
#include <string>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Settings;

class Collider2D;
class KontrolerSc;
class SpriteRenderer;

// A button of the menus inside a level (intro, pause button, pause, win and lose menus); its
// scene object's name says what it does. Also the level's sound switch and video button.
class PauseSc : public Behaviour {
public:
    int ToplamLevel = 60;
    int DokunmaID = -1;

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
    void videoGoster(bool hazir);
    KontrolerSc& kontroller() const;

    Vec3 wp3;
    Vec2 wp2;
    Color Bey{1, 1, 1, 1};
    Color Kir{1, 0, 0, 1};
    Ref<SpriteRenderer> Sr;
    float Orjinalboy = 0.9f;
    Ref<SceneObject> SesAktifGo;
    Ref<SceneObject> SesKapaliGo;
};

}  // namespace tb
