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
    void onStart() override { Cercevele(); }
    // Builds the frame once. A menu that opens in play is framed when its level loads, so that
    // opening it makes nothing new.
    void Cercevele();

private:
    void ResizeSpriteToScreen();
    bool cercevelendi_ = false;
};

}  // namespace tb
