#pragma once

namespace tb {

// Closes the view on the left and right with solid walls "DuvarSol" and "DuvarSag", 0.3 units
// wide and as tall as the view, centred on the screen's edges as the main camera shows them now.
// They do not follow later changes of the camera or the screen.
void kenarDuvarlariKur();

}  // namespace tb
