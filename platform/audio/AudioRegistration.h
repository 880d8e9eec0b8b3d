#pragma once

namespace tb {

// Registers the sound and animation component types ("AudioSource", "Animator").
void registerAudioComponents();

}  // namespace tb
