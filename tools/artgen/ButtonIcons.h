// The white icons of the button faces, centred on the origin and about half a unit across;
// the buttons scale them to fit.
#pragma once

#include "Paint.h"

namespace art::icon {

void play(cairo_t* cr);
void levels(cairo_t* cr);
void video(cairo_t* cr);
void soundOn(cairo_t* cr);
void soundOff(cairo_t* cr);
void exitDoor(cairo_t* cr);
void check(cairo_t* cr);
void cross(cairo_t* cr);
void controller(cairo_t* cr);
void shield(cairo_t* cr);
void noAds(cairo_t* cr);
void pause(cairo_t* cr);
void next(cairo_t* cr);
void home(cairo_t* cr);
void replay(cairo_t* cr);
void reward(cairo_t* cr);

}  // namespace art::icon
