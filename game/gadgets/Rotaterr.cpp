/*
 * Adds 5 degrees each step, so a full turn takes 72 steps.
 */
#include "Rotaterr.h"

namespace tb {

void Rotaterr::onStep() { transform().setLocalRotation(transform().localRotation() + 5); }

}  // namespace tb
