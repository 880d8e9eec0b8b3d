#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The settings of a line-drawing scene, with its camera fit and edge walls. Nothing in the game
// runs them by itself; a scene calls "KameraHizala" or "KenarDuvarlar" by name (an animation
// event) when it wants them. The line settings are kept for the scenes that set them.
class SugarSugar : public Behaviour {
public:
    float Yercekimi = -9.81f;
    Ref<SceneObject> CizgiTipi;
    bool KameraTamam = false;  // a fit with markers has run
    int maxPoints = 1000;
    float minPixelMove = 0.2f;
    float lineWidth = 1;
    Color CizgiRengi;
    bool Siliyor = false;
    int ToplamSeker = 0;
    int BirikenSeker = 0;
    int iterations = 32;
    float baseDistance = 5;
    float distanceMultiplier = 0.1f;

    static void describe(TypeBuilder<SugarSugar>& t);

private:
    void KameraHizala();
    void KenarDuvarlar();
};

}  // namespace tb
