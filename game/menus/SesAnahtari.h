#pragma once

namespace tb {

class Settings;

// The game-wide sound switch shared by the main menu and the level menus: flips
// KontrolerSc::SesAcik, stores it as "Sesvar" (1 on, 2 off) and saves at once, so the choice
// survives the game being killed right after. `T` shows the new state (its SesAc / SesKapat),
// which runs before the flag changes, as both menus expect.
template <class T>
void sesDegistir(T& button, Settings& s);

}  // namespace tb

#include "game/level/KontrolerSc.h"
#include "platform/store/Settings.h"

template <class T>
void tb::sesDegistir(T& button, Settings& s) {
    const bool on = !KontrolerSc::SesAcik;
    if (on)
        button.SesAc();
    else
        button.SesKapat();
    KontrolerSc::SesAcik = on;
    s.setInt("Sesvar", on ? 1 : 2);
    s.save();
}
