#pragma once
#include "game/level/Pooler.h"
#include "platform/content/Registry.h"

namespace tb {

// The ball cannon: every `Zaman` seconds it fires a pooled ball from its own position toward
// where its ball child stood, at `HIZ`; each ball hides itself `SilmeZamani` seconds later.
class TopAtar : public Pooler {
public:
    bool Aktif = true;
    float Zaman = 2;
    float HIZ = 3;
    float SilmeZamani = 10;
    ClipRef AtisSesi;  // the shot; none: the cannon fires silently

    static void describe(TypeBuilder<TopAtar>& t);
    void onStart() override;

private:
    Routine Zamanla(float waitTime);
    void Firlat();

    Ref<SceneObject> Kardevi;
    Vec3 ilkPos;
};

}  // namespace tb
