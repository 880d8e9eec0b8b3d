#pragma once
#include <string>
#include <vector>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Writes the level number and the level's ball count in digit sprites on the level intro.
class OpenMenuSc : public Behaviour {
public:
    std::vector<SpriteRef> Sayilar;  // entry d shows the digit d

    static void describe(TypeBuilder<OpenMenuSc>& t);
    void onStart() override;

private:
    // Writes the number left in `levelismi` once "level" is taken out, from the anchor rightwards.
    void NumaraYaz(const std::string& levelismi, Vec3 LeveladPos);
    void YukariCek(SceneObject& go);
    Vec3 anchor(const char* child) const;
};

}  // namespace tb
