#pragma once
#include <vector>

#include "game/level/Pooler.h"
#include "platform/content/Registry.h"

namespace tb {

// Falling snow: flakes from a pool of 25 appear at the top of the area its picture covers, fall
// and vanish below it. With wind they drift sideways, and a second later every body of the level
// falls at a slant too.
class Winter : public Pooler {
public:
    float YukselmeHizi = 0.01f;
    float Zaman = 0.3f;  // seconds between two new flakes
    bool randomStart = false;
    int StartKarSay = 30;
    float YagisSagSol = 0;  // wind, as the designer writes it; the drift per step once created

    static void describe(TypeBuilder<Winter>& t);
    void onCreate() override;
    void onStart() override;

private:
    // The objects among the snowfall's siblings (itself included) with this name.
    std::vector<SceneObject*> kardesler(const char* isim) const;
    // One flake at (iX, iY); (0, 0) puts it at a random place on the top edge.
    void ParcaUret(float iX, float iY);
    void randomKarUret();
    Routine RuzgarGucu(float waitTime);
    Routine Zamanla(float waitTime);

    static constexpr int kKarSay = 25;

    Ref<SceneObject> b1;
    Ref<SceneObject> b2;
    Vec2 Xler;  // right edge - 0.5, left edge + 0.5
    Vec2 Yler;  // top edge, bottom edge
    Vec3 SolAlt, SolUst, SagUst;
};

}  // namespace tb
