#pragma once
#include <string>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Settings;

class Collider2D;
class SpriteRenderer;

// A button of the main menu; its scene object's name says what it does.
class MainButton : public Behaviour {
public:
    int DokunmaID = -1;

    static void describe(TypeBuilder<MainButton>& t);
    void onStart() override;
    void onFrame() override;

    void Basladi();
    void Surtundu();
    void UzakSurtundu();
    void DokunmaBitti();

private:
    template <class T>
    friend void sesDegistir(T& button, Settings& s);
    void SesAc();
    void SesKapat();
    void Buyut();
    void Kucult();
    void sesDegistir();
    // Opens one of the build's link settings (content/links.json) by its key.
    void linkAc(const std::string& key);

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
