// tombik-artgen OUTDIR [--contact FILE]
// Draws the game's placeholder sprites into OUTDIR/sprites/NAME.png and describes them in
// OUTDIR/sprites/sprites.json. An artist can replace any PNG by name; the output is the same
// byte for byte on every run.
#include "ContactSheet.h"
#include "Families.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string_view>

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> outDir, contact;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--contact" && i + 1 < argc) contact = argv[++i];
        else if (!outDir && !arg.starts_with("-")) outDir = arg;
        else outDir.reset(), i = argc;
    }
    if (!outDir) {
        std::cerr << "usage: tombik-artgen OUTDIR [--contact FILE]\n";
        return 2;
    }
    try {
        art::SpriteBook book(*outDir);
        art::drawHero(book);
        art::drawBadGuys(book);
        art::drawBalls(book);
        art::drawBlocks(book);
        art::drawScenery(book);
        art::drawMenus(book);
        art::drawButtons(book);
        art::drawBadges(book);
        art::drawEffects(book);
        art::drawBlasts(book);
        art::drawPlane(book);
        art::drawGadgets(book);
        art::drawAdBadges(book);
        book.writeIndex();
        if (contact) art::writeContactSheet(book, *contact);
    } catch (const std::exception& e) {
        std::cerr << "tombik-artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
