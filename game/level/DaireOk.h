#pragma once
#include <vector>

#include "Pooler.h"
#include "Yedekler.h"
#include "platform/physics/Collider2D.h"

namespace tb {

class TombikSc;
class TombikMainSc;

// The player's throwing arm on the throwing point "AtmaNoktasi": a press near it shows the
// dotted trajectory, a release spends a ball and throws a pooled snowball toward the finger.
// It also builds the dead-end borders around the screen and runs the lose check.
class DaireOk : public Pooler {
public:
    bool DinamitAktif = false;
    bool Makineli = false;
    bool OyunBitti = false;
    float dotSeparation = 2;
    float dotShift = 2;

    static void describe(TypeBuilder<DaireOk>& t);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void ToplariGizle();
    void dinamitGoster();
    void dinamitGizle();
    // Ends throwing after the last ball and schedules the lose check.
    void DukkaniKapat();
    // One pass of the lose check.
    void oyunuKaybettiMi();
    void KenarDeadEnds();
    void Countdown();
    void KolSalladi();

private:
    void ParmakDown();
    // Ends an aim without a throw: the dots go and the hero lowers his arm.
    void NisanBirak();
    void ParmakDrag(Vec3 p);
    void ParmakUp();
    void TekTopAt();
    void KartopBeklemeSonu(SceneObject& ball);
    void DurumResetle();
    bool yakin(Vec3 p);
    std::vector<Ref<Collider2D>> dugmeler_;  // query scratch: buttons under a press
    uint32_t dugmeMaskesi_ = 0;              // the layer of the menu buttons, looked up once

    Ref<SceneObject> Kartopu;
    Ref<SceneObject> Eltop;
    Ref<SceneObject> DinamitTop;
    Yedekler dinamitler_;  // unused copies of DinamitTop
    Ref<SceneObject> EltopD;
    Ref<SceneObject> Traj;
    Ref<TombikSc> TombikKod;
    std::vector<Ref<SceneObject>> dots;
    int NoktaSayisi = 30;
    Ref<SceneObject> NoktalarGo;
    Ref<TombikMainSc> MainsC;
    Vec2 shotForce;
    float shootingPowerX = 4;
    float shootingPowerY = 4;
    int MakineliMermisi = 5;
    bool MakineliBasladi = false;
    int MakineliAtti = 0;
    bool TopBitti = false;
    bool Basladi = false;
    int KotuTekrarSay = 0;

    // Scratch lists of the lose check and the retagging, kept so that play makes nothing.
    std::vector<SceneObject*> kotular_, hareketliler_, aktifler_, eskiler_;
};

}  // namespace tb
