/*
 * Adds two component classes to the shared registry, each under its own type name.
 */
#include "AudioRegistration.h"

#include "../content/Registry.h"
#include "../render/Animator.h"
#include "AudioSource.h"

namespace tb {

void registerAudioComponents() {
    Registry::instance().add<AudioSource>("AudioSource");
    Registry::instance().add<Animator>("Animator");
}

}  // namespace tb
