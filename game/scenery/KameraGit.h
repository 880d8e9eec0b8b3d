#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A button that slides the camera sideways, between the "SolSinir" and "SagSinir" markers, for
// as long as a finger rests on it.
class KameraGit : public Behaviour {
public:
    bool SolaGit = true;

    static void describe(TypeBuilder<KameraGit>& t);
    void onStart() override;
    void onFrame() override;

private:
    float outerLeft = -10;
    float outerRight = 10;
};

}  // namespace tb
