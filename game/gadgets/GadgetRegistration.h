#pragma once

namespace tb {

// Registers the level gadgets and the timed effects they hand themselves to.
void registerGadgetComponents();

}  // namespace tb
