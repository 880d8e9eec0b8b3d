// One function per family of sprites; each draws its sprites into the book.
#pragma once

#include "Paint.h"
#include "SpriteBook.h"

namespace art {

void drawHero(SpriteBook& book);
void drawBadGuys(SpriteBook& book);
void drawBalls(SpriteBook& book);
void drawBlocks(SpriteBook& book);
void drawScenery(SpriteBook& book);
void drawMenus(SpriteBook& book);
void drawButtons(SpriteBook& book);
void drawBadges(SpriteBook& book);
void drawEffects(SpriteBook& book);
void drawBlasts(SpriteBook& book);
void drawPlane(SpriteBook& book);
void drawGadgets(SpriteBook& book);
void drawAdBadges(SpriteBook& book);

}  // namespace art
