#pragma once
#include "KontrolerSc.h"
#include "platform/audio/Audio.h"
#include "platform/content/Assets.h"

namespace tb {

// An effect of a gadget or a button under the game's one sound switch. An empty clip is a
// piece the level left silent.
inline void sesCal(const ClipRef& clip, Vec3 at) {
    if (KontrolerSc::SesAcik && clip) Audio::current().playOneShot(clip, at);
}

// A button's press: it plays on through the scene load the press may start.
inline void basmaSesiCal(const ClipRef& clip) {
    if (KontrolerSc::SesAcik && clip) Audio::current().play(clip, false, 1);
}

}  // namespace tb
