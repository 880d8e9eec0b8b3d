#pragma once

namespace tb {

// Registers the moving platforms, breakables, bouncers, lifts, jumpers and throwers.
void registerMoreGadgetComponents();

}  // namespace tb
