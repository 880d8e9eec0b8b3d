#pragma once
#include <cstdint>

#include "Blast.h"
#include "DotCircle.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A bomb: a piece, a ball or a platform that hits it at `PatlamaKuvveti` or faster sets it off,
// and it throws the pieces and platforms within `DaireCapi` away from itself, then swells and
// fades. While armed it shows its reach as a blinking ring of dots.
class Bomba : public Behaviour {
public:
    float DaireCapi = 1.5f;
    float HIZ = 9;
    Ref<SceneObject> PatlamaGO;
    Ref<SceneObject> TrackGo;
    float PatlamaKuvveti = 1;

    static void describe(TypeBuilder<Bomba>& t);
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;

private:
    void NoktaSondur();

    uint32_t LMask = 0;
    bool patladi = false;
    DotCircle TrackgOs;
    Blast blast_;
};

}  // namespace tb
