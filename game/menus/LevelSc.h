#pragma once
#include <vector>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Collider2D;
class LevelKontrol;

// One button of the level select, named "level_" + its level number: shows the number and the
// stars earned, and loads the level on a tap (a drag across it scrolls the strip instead).
class LevelSc : public Behaviour {
public:
    std::vector<SpriteRef> Sayilar;  // entry d shows the digit d
    ClipRef BasmaSesi;               // the click of a press; none: silent

    static void describe(TypeBuilder<LevelSc>& t);
    void onStart() override;
    void onFrame() override;

    void KilitAc();
    void Basladi(Vec3 konum);
    void Surtundu();
    void UzakSurtundu();
    // Release at `konum` (screen pixels): loads the level when the press barely moved.
    void Bitti(Vec3 konum);

private:
    void Buyut();
    void Kucult();
    void YukariCek(SceneObject& go);
    void SilikDegil(SceneObject& go);
    void yildizlariGoster(int stars);
    void rakamlariYaz(int level);
    void mouseYolu(const Collider2D& coll);
    void dokunmaYolu(const Collider2D& coll);
    LevelKontrol& sayac() const;
    void SiradakiYap();  // marks this button as the level to play next
    static int siradakiLevel(int sonLevel);

    int DokunmaID = -1;
    Vec3 wp3;
    Vec2 wp2;
    float Orjinalboy = 0.9f;
    bool MouseDn = false;
    bool Kilitli = true;
    Ref<SceneObject> levelkilit;
    Vec3 ilkKonum3;

    static constexpr float kSiradakiBoy = 1.15f;
    static constexpr Color kSiradakiRenk{0.6f, 1, 0.55f, 1};  // on the blue button: a go-green
};

}  // namespace tb
