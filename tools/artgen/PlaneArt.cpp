// The bomber plane with its propeller, the nuke it drops, its smoke and the nuke's blast.
// The plane faces right; code mirrors it to fly left.
#include "Families.h"
#include "Faces.h"

#include <cstddef>
#include <numbers>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// Only builds the closed hull shape and paints nothing. plane() calls it twice, because cairo_clip
// uses the path up and the outline needs it again.
void fuselagePath(cairo_t* cr) {
    cairo_move_to(cr, -1.06, -0.1);
    cairo_curve_to(cr, -0.6, -0.26, 0.45, -0.3, 0.82, -0.2);
    cairo_curve_to(cr, 0.92, -0.12, 0.92, 0.12, 0.82, 0.2);
    cairo_curve_to(cr, 0.4, 0.32, -0.5, 0.26, -1.06, 0.04);
    cairo_close_path(cr);
}

// A snowman pilot in a knitted cap, under a glass canopy.
void cockpit(cairo_t* cr) {
    // This first point lies on the edge of the head, 0.1 from its centre, so the head drawn next
    // covers the joint.
    cairo_move_to(cr, 0.1, -0.29);
    cairo_curve_to(cr, -0.02, -0.3, -0.12, -0.38, -0.22, -0.34);
    rimmedLine(cr, 0.04, pal::gold, 0.02);
    circle(cr, 0.18, -0.35, 0.1);
    fillRound(cr, pal::snow, 0.18, -0.35, 0.1);
    outline(cr, kThinLine);
    cairo_new_sub_path(cr);
    // With y down, cairo's angles run clockwise, so pi to 2 pi passes over the top and gives the
    // upper half circle. Closing the path adds the flat lower edge.
    cairo_arc(cr, 0.18, -0.37, 0.1, kPi, 2 * kPi);
    cairo_close_path(cr);
    fill(cr, pal::iceDeep);
    outline(cr, kThinLine);
    dotEye(cr, 0.23, -0.33, 0.02, 0.028);
    mouth(cr, 0.22, -0.28, 0.03, 0.02, 0.018);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.18, -0.25, 0.2, kPi, 2 * kPi);
    cairo_close_path(cr);
    // The low alpha lets the pilot show through the glass. The dome's flat base at y = -0.25 sits
    // about on the hull's top edge, so the hull, painted later, hides the seam.
    fill(cr, pal::ice, 0.35);
    outline(cr);
    cairo_new_sub_path(cr);
    // From 3.6 to 4.4 radians is about 206 to 252 degrees, the upper left of the dome. The radius
    // 0.145 keeps the glint inside the 0.2 glass.
    cairo_arc(cr, 0.18, -0.25, 0.145, 3.6, 4.4);
    line(cr, 0.03, pal::white, 0.85);
}

// Side view with the shaft at x. The faint disc goes down first, then one blade that is shorter
// than the disc (0.8 against 0.88), then the hub cone that covers the middle of the blade.
void propeller(cairo_t* cr, double x) {
    ellipse(cr, x, 0, 0.07, 0.44);
    fill(cr, pal::white, 0.35);
    outline(cr, 0.014, pal::navy, 0.35);
    roundRect(cr, x - 0.03, -0.4, 0.06, 0.8, 0.03);
    fillVertical(cr, lighter(pal::wood, 0.2), darker(pal::wood, 0.2), -0.4, 0.4);
    outline(cr, kThinLine);
    // the spinner
    cairo_move_to(cr, x - 0.07, -0.1);
    cairo_curve_to(cr, x + 0.05, -0.1, x + 0.13, -0.02, x + 0.14, 0);
    cairo_curve_to(cr, x + 0.13, 0.02, x + 0.05, 0.1, x - 0.07, 0.1);
    cairo_close_path(cr);
    fillRound(cr, pal::gold, x, 0, 0.12);
    outline(cr, kThinLine);
}

// Paints from back to front, and many shapes rely on a later one to hide their loose ends, so the
// order matters. The drawing must stay within 1.2 units sideways and 0.5 up and down of the pivot,
// the box that drawPlane() gives it. The wheel reaches y = 0.47, which leaves little room below.
void plane(cairo_t* cr) {
    // tail fin and the far stabiliser
    polygon(cr, {{-1.02, -0.08}, {-1.1, -0.44}, {-0.9, -0.44}, {-0.68, -0.14}});
    fillVertical(cr, pal::scarf, pal::scarfDark, -0.44, -0.08);
    outline(cr);
    // landing gear under the wing and a tail skid
    cairo_move_to(cr, 0.1, 0.2);
    // Both legs are sub-paths of one stroke and share its rim. Their upper ends start inside the
    // hull area, so the hull painted afterwards makes them seem to come out from under it.
    cairo_line_to(cr, 0.16, 0.36);
    cairo_move_to(cr, -0.9, 0.06);
    cairo_line_to(cr, -0.96, 0.16);
    rimmedLine(cr, 0.035, pal::stone, kThinLine);
    circle(cr, 0.16, 0.37, 0.1);
    fillRound(cr, hex(0x3a4152), 0.16, 0.37, 0.1);
    outline(cr, kThinLine);
    circle(cr, 0.16, 0.37, 0.035);
    mark(cr, pal::stone);
    // Has to come before the hull, which covers the base of the canopy.
    cockpit(cr);
    fuselagePath(cr);
    fillVertical(cr, lighter(pal::scarf, 0.25), pal::scarfDark, -0.3, 0.28);
    cairo_save(cr);
    // The clip trims the white band and the long highlight to the hull, so the rectangle can
    // simply be taller than the body. The save and restore around it lift the clip again; without
    // them all later parts would be cut to the hull as well.
    cairo_clip(cr);
    cairo_rectangle(cr, -0.62, -0.4, 0.14, 0.8);
    mark(cr, pal::white, 0.9);
    cairo_move_to(cr, -1.0, -0.12);
    cairo_curve_to(cr, -0.5, -0.26, 0.4, -0.28, 0.8, -0.18);
    line(cr, 0.05, pal::white, 0.35);
    cairo_restore(cr);
    // Outlined only after the clip is gone, since a clipped stroke would lose its outer half, and
    // after the band, which would otherwise paint over the line.
    fuselagePath(cr);
    outline(cr);
    // the engine cowl at the nose
    roundRect(cr, 0.72, -0.21, 0.16, 0.42, 0.06);
    fillVertical(cr, lighter(pal::stone, 0.4), darker(pal::stone, 0.25), -0.21, 0.21);
    outline(cr, kThinLine);
    circle(cr, -0.34, -0.06, 0.1);
    fill(cr, pal::snow);
    outline(cr, kThinLine);
    star(cr, -0.34, -0.055, 0.075, 0.034);
    fill(cr, pal::gold);
    outline(cr, 0.014);
    // the wing, seen edge on: a blunt leading edge tapering to the back
    cairo_move_to(cr, -0.42, 0.1);
    cairo_curve_to(cr, -0.1, 0.02, 0.3, 0.0, 0.42, 0.04);
    cairo_curve_to(cr, 0.5, 0.07, 0.5, 0.15, 0.42, 0.17);
    cairo_curve_to(cr, 0.2, 0.2, -0.1, 0.17, -0.42, 0.1);
    cairo_close_path(cr);
    fillVertical(cr, pal::snow, pal::snowShade, 0.0, 0.2);
    outline(cr);
    for (double x : {-0.82, -0.72, 0.56, 0.66}) {
        circle(cr, x, 0.0, 0.016);
        mark(cr, pal::navy, 0.6);
    }
    gloss(cr, -0.1, -0.17, 0.22, 0.04, 0.6);
    // Painted last so that the blade and hub lie over the cowl. The hub's tip reaches x = 0.96 +
    // 0.14 = 1.10, inside the box edge at 1.2.
    propeller(cr, 0.96);
}

// Seen end on: a faint disc with two smeared blades round a gold hub.
void propellerBlur(cairo_t* cr) {
    circle(cr, 0, 0, 0.23);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.04, 0, 0, 0.23);
    // Opacity grows from 0.15 near the hub to 0.6 at the rim, so the middle stays clearer than the
    // edge.
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0.9, 0.95, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.85, 0.92, 1, 0.6);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 0.014, pal::navy, 0.35);
    // Two blades half a turn apart. Each is a solid wedge of 0.25 radians either side of its
    // angle, with a fainter wedge next to it on the clockwise side, from 0.25 to 0.8.
    for (double a : {0.0, kPi}) {
        cairo_move_to(cr, 0, 0);
        // The arc follows a current point at the hub, so cairo joins the two with a straight line,
        // which makes a wedge. Starting a new sub-path here would lose that edge.
        cairo_arc(cr, 0, 0, 0.21, a - 0.25, a + 0.25);
        cairo_close_path(cr);
        mark(cr, pal::wood, 0.55);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 0.21, a + 0.25, a + 0.8);
        cairo_close_path(cr);
        mark(cr, pal::wood, 0.2);
    }
    circle(cr, 0, 0, 0.05);
    fillRound(cr, pal::gold, 0, 0, 0.05);
    outline(cr, kThinLine);
}

// A finned bomb falling nose down.
void nuke(cairo_t* cr) {
    // The two side fins mirror each other in x and share one path, so a single fill and outline
    // serves both. The body painted next covers their inner edges.
    polygon(cr, {{-0.05, -0.2}, {-0.16, -0.31}, {-0.16, -0.18}, {-0.07, -0.1}});
    polygon(cr, {{0.05, -0.2}, {0.16, -0.31}, {0.16, -0.18}, {0.07, -0.1}});
    fillVertical(cr, pal::scarf, pal::scarfDark, -0.31, -0.1);
    outline(cr, kThinLine);
    // Kept as a lambda because the outline is needed twice: once to fill and clip, and again for
    // the stroke after the clip has consumed the path.
    const auto body = [&] {
        cairo_move_to(cr, -0.06, -0.26);
        cairo_line_to(cr, 0.06, -0.26);
        cairo_curve_to(cr, 0.12, -0.14, 0.14, 0.0, 0.14, 0.1);
        cairo_curve_to(cr, 0.14, 0.24, 0.06, 0.32, 0, 0.32);
        cairo_curve_to(cr, -0.06, 0.32, -0.14, 0.24, -0.14, 0.1);
        cairo_curve_to(cr, -0.14, 0.0, -0.12, -0.14, -0.06, -0.26);
        cairo_close_path(cr);
    };
    body();
    // The gradient spans the body's full width of 0.28. The light stop at 0.35 falls at x = -0.14
    // + 0.35 * 0.28 = -0.042, so the highlight sits left of centre.
    cairo_pattern_t* p = cairo_pattern_create_linear(-0.14, 0, 0.14, 0);
    const Rgb steel = hex(0x6f7d92), light = lighter(steel, 0.45), dark = darker(steel, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.0, steel.r, steel.g, steel.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    // Both bands are wider than the body, and the lower one runs past the nose at y = 0.32; the
    // clip gives them their curved ends.
    cairo_rectangle(cr, -0.2, 0.0, 0.4, 0.06);
    mark(cr, pal::gold);
    cairo_rectangle(cr, -0.2, 0.2, 0.4, 0.2);
    mark(cr, pal::scarf);
    cairo_restore(cr);
    body();
    outline(cr, kThinLine);
    // the middle fin, edge on
    roundRect(cr, -0.018, -0.34, 0.036, 0.16, 0.018);
    // The fin's top at -0.34 plus half of the 0.014 outline comes to -0.347, just inside the
    // sprite's edge at -0.35.
    fill(cr, pal::scarfDark);
    outline(cr, 0.014);
    gloss(cr, -0.06, -0.06, 0.025, 0.1, 0.7);
}

// One round lobe of a smoke, snow or fire shape: centre and radius in world units.
struct Puff {
    double x, y, r;
};

// Stroking every puff, then filling them all, leaves only the outer rim.
template <std::size_t N>
void puffs(cairo_t* cr, const Puff (&ps)[N], double rim, Rgb rimColour, double rimAlpha) {
    // A stroke is centred on its circle, so an opaque fill hides the inner half and only rim / 2
    // stays visible. That is why nukeBlast() passes 2 * kLine to get an ordinary outline.
    for (const Puff& p : ps) circle(cr, p.x, p.y, p.r);
    outline(cr, rim, rimColour, rimAlpha);
    // The circles are left as the current path for the caller to fill in one go. A single fill
    // paints each pixel once, so translucent colour does not build up where puffs overlap.
    for (const Puff& p : ps) circle(cr, p.x, p.y, p.r);
}

void smoke(cairo_t* cr) {
    const Puff ps[] = {{-0.1, 0.06, 0.15}, {0.1, 0.07, 0.14}, {0.0, -0.08, 0.16}, {0.15, -0.1, 0.1}, {-0.16, -0.06, 0.1}};
    puffs(cr, ps, 0.045, hex(0x7f9dbf), 0.35);
    // The small inner circle is shifted up and left of the outer one, which puts the brightest,
    // densest part there. Opacity then falls from 0.9 to 0.55 at the edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(-0.06, -0.1, 0.02, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.9, 0.93, 0.97, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.72, 0.78, 0.86, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A cartoon mushroom: a fiery cap on a glowing stem, over a ring of thrown-up snow.
void nukeBlast(cairo_t* cr) {
    // Stem, snow and cap are painted in that order: the cap hides the stem's flat top at y = -0.3
    // and the snow hides its foot at 0.9.
    cairo_move_to(cr, -0.22, -0.3);
    cairo_curve_to(cr, -0.2, 0.3, -0.3, 0.7, -0.5, 0.9);
    cairo_line_to(cr, 0.5, 0.9);
    cairo_curve_to(cr, 0.3, 0.7, 0.2, 0.3, 0.22, -0.3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-0.5, 0, 0.5, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, pal::orange.r, pal::orange.g, pal::orange.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 0.95, 0.66);
    cairo_pattern_add_color_stop_rgb(p, 1.0, pal::orange.r, pal::orange.g, pal::orange.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr);
    const Puff snow[] = {{-1.1, 1.16, 0.26}, {-0.65, 1.1, 0.34}, {0.0, 1.08, 0.38}, {0.62, 1.1, 0.34}, {1.1, 1.16, 0.26}};
    puffs(cr, snow, 2 * kLine, pal::navy, 1.0);
    fillVertical(cr, pal::white, pal::snowShade, 0.7, 1.45);
    // fillVertical() keeps the path, so the snow circles must be dropped here. Otherwise they
    // would be stroked and filled again together with the cap, in fire colours.
    cairo_new_path(cr);
    const Puff cap[] = {{-0.9, -0.38, 0.36}, {-0.5, -0.72, 0.42}, {0.0, -0.86, 0.46}, {0.5, -0.72, 0.42},
                        {0.9, -0.38, 0.36},  {-0.45, -0.28, 0.4}, {0.45, -0.28, 0.4},  {0.0, -0.4, 0.45}};
    puffs(cr, cap, 2 * kLine, pal::navy, 1.0);
    // The outer circle has to contain the whole cap for the colours to run their full course. The
    // side lobes reach farthest, about 0.91 + 0.36 = 1.27 from its centre, within the radius of
    // 1.3.
    cairo_pattern_t* fire = cairo_pattern_create_radial(-0.1, -0.7, 0.1, 0, -0.5, 1.3);
    cairo_pattern_add_color_stop_rgb(fire, 0.0, 1, 0.97, 0.75);
    cairo_pattern_add_color_stop_rgb(fire, 0.35, pal::gold.r, pal::gold.g, pal::gold.b);
    cairo_pattern_add_color_stop_rgb(fire, 0.75, pal::orange.r, pal::orange.g, pal::orange.b);
    cairo_pattern_add_color_stop_rgb(fire, 1.0, pal::red.r, pal::red.g, pal::red.b);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    // smoky curls under the cap and hot spots on top
    for (double x : {-0.55, 0.0, 0.55}) {
        cairo_new_sub_path(cr);
        // With y down, angles between 0 and pi lie below the centre, so each curl hangs like a
        // smile. Taking 0.3 radians off both ends shortens it.
        cairo_arc(cr, x, -0.12, 0.2, 0.3, kPi - 0.3);
        line(cr, 0.04, pal::scarfDark, 0.7);
    }
    gloss(cr, -0.3, -0.88, 0.3, 0.14, 0.8);
    gloss(cr, 0.45, -0.7, 0.16, 0.08, 0.6);
    sparkle(cr, -1.1, -0.95, 0.14, pal::white);
    sparkle(cr, 1.15, -0.1, 0.1, pal::white, 0.9);
}

}  // namespace

// Each box sets the size of the image, and paint outside it is lost, so a painter that grows needs
// a larger box here. At the default 100 pixels per unit, a 3.0 by 3.0 box gives 300 by 300 pixels.
void drawPlane(SpriteBook& book) {
    book.draw("ucak", centred(2.4, 1.0), plane);
    book.draw("pervane", centred(0.5, 0.5), propellerBlur);
    book.draw("nuke", centred(0.35, 0.7), nuke);
    book.draw("duman", centred(0.6, 0.6), smoke);
    book.draw("nuke_pat", centred(3.0, 3.0), nukeBlast);
}

}  // namespace art
