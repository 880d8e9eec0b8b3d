#pragma once
#include <string>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Frames a menu panel of any size with the corner and edge pieces of one small sprite sheet:
// corners outside the panel's corners, edges stretched along its sides.
class MenuXsc : public Behaviour {
public:
    std::string Spriteismi = "menu";
    int Yukseklik = 300;  // sorting order of the frame; the panel is drawn just above it

    static void describe(TypeBuilder<MenuXsc>& t);
    void onStart() override;

private:
    void ResizeSpriteToScreen();
};

}  // namespace tb
