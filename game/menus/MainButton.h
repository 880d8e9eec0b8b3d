#pragma once
#include <string>

#include "ButtonLook.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Settings;


// A button of the main menu; its scene object's name says what it does.
class MainButton : public Behaviour {
public:
    int DokunmaID = -1;
    ClipRef BasmaSesi;  // the click of a press; none: silent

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

    ButtonLook look;
    Ref<SceneObject> SesAktifGo;
    Ref<SceneObject> SesKapaliGo;
};

}  // namespace tb
