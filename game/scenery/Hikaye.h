#pragma once
#include <string>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A story panel: the scene fits its camera to its markers, and a tap on the panel's collider
// loads the next scene of the story.
class Hikaye : public Behaviour {
public:
    std::string GelecekLevel = "Hikaye2";

    static void describe(TypeBuilder<Hikaye>& t);
    void onStart() override;
    void onFrame() override;

private:
    void KameraHizala();
    void Tiklandi();

    int iterations = 64;
    float distanceMultiplier = 0.1f;
};

}  // namespace tb
