// Tombik, the round snow hero, in four poses. The pivot is the centre of the body.
#include "Families.h"
#include "Faces.h"

namespace art {
namespace {

// Radius of the body. The scarf is clipped to the same circle, but the hat, face and feet have
// their own fixed numbers and do not follow a change here.
constexpr double kBody = 0.58;
// One box for all poses, so the pivot stays put when they are swapped. It must hold the raised
// hands: a mitten centred at x 0.72 reaches 0.82 before its outline.
constexpr Box kHeroBox{-0.86, -0.96, 0.86, 0.72};

enum class Face { Smile, Focus, Joy, Wave };

// Each hand is one point that serves both as the end of the arm and as the centre of the mitten.
struct Pose {
    const char* name;
    Pt leftHand, rightHand;
    Face face;
};

void arm(cairo_t* cr, Pt shoulder, Pt hand) {
    cairo_move_to(cr, shoulder.x, shoulder.y);
    cairo_line_to(cr, hand.x, hand.y);
    rimmedLine(cr, 0.07, pal::wood);
}

void mitten(cairo_t* cr, Pt hand) {
    circle(cr, hand.x, hand.y, 0.1);
    fillRound(cr, pal::scarf, hand.x, hand.y, 0.1);
    outline(cr);
}

// The body is painted afterwards and covers the tops of the feet, which start at y 0.46, so only
// the lower parts show.
void feet(cairo_t* cr) {
    for (double x : {-0.25, 0.25}) {
        ellipse(cr, x, 0.56, 0.18, 0.1);
        fillRound(cr, pal::snowShade, x, 0.56, 0.18);
        outline(cr);
    }
}

void body(cairo_t* cr) {
    circle(cr, 0, 0, kBody);
    fillRound(cr, pal::snow, 0, 0, kBody);
    outline(cr);
}

void scarf(cairo_t* cr) {
    cairo_save(cr);
    // The band's ends at x ±0.58 stick out past the round body, which is only about 0.5 wide to
    // each side at y 0.3. The clip trims them, and the stripes too, to the body's edge.
    circle(cr, 0, 0, kBody);
    cairo_clip(cr);
    cairo_move_to(cr, -kBody, 0.14);
    cairo_curve_to(cr, -0.3, 0.3, 0.3, 0.3, kBody, 0.14);
    cairo_line_to(cr, kBody, 0.3);
    cairo_curve_to(cr, 0.3, 0.46, -0.3, 0.46, -kBody, 0.3);
    cairo_close_path(cr);
    fillVertical(cr, pal::scarf, pal::scarfDark, 0.14, 0.46);
    outline(cr);
    for (double x : {-0.32, -0.08, 0.16, 0.4}) {
        cairo_move_to(cr, x, 0.27);
        cairo_line_to(cr, x + 0.06, 0.4);
        line(cr, 0.04, pal::gold, 0.9);
    }
    // The clip has to end here, because the loose end reaches y 0.68, below the body's edge at
    // 0.58.
    cairo_restore(cr);
    // the loose end hangs over the body's side
    polygon(cr, {{0.2, 0.33}, {0.36, 0.33}, {0.42, 0.66}, {0.24, 0.68}});
    fillVertical(cr, pal::scarf, pal::scarfDark, 0.33, 0.68);
    outline(cr);
    cairo_move_to(cr, 0.26, 0.52);
    cairo_line_to(cr, 0.4, 0.51);
    line(cr, 0.04, pal::gold, 0.9);
}

void hat(cairo_t* cr) {
    cairo_move_to(cr, -0.4, -0.4);
    cairo_curve_to(cr, -0.42, -0.86, 0.42, -0.86, 0.4, -0.4);
    cairo_close_path(cr);
    fillRound(cr, pal::iceDeep, -0.1, -0.6, 0.45);
    outline(cr);
    // The brim covers the straight lower edge of the dome, so it comes after it.
    roundRect(cr, -0.44, -0.5, 0.88, 0.13, 0.065);
    fillVertical(cr, lighter(pal::cyan, 0.5), pal::cyan, -0.5, -0.37);
    outline(cr);
    circle(cr, 0.06, -0.8, 0.09);
    fillRound(cr, pal::snow, 0.06, -0.8, 0.09);
    outline(cr);
}

void face(cairo_t* cr, Face f) {
    const bool joy = f == Face::Joy;
    for (double x : {-0.19, 0.19}) {
        if (joy) shutEye(cr, x, -0.13, 0.08, true);
        else dotEye(cr, x, -0.14, 0.07, 0.1);
        // x carries the sign of the side, so the factor spreads the cheeks evenly to about ±0.31.
        cheek(cr, x * 1.65, 0.02, 0.08);
    }
    // carrot nose, pointing a little to the right
    polygon(cr, {{-0.04, -0.06}, {0.15, -0.02}, {-0.03, 0.02}});
    fill(cr, pal::orange);
    outline(cr, 0.025);
    switch (f) {
        case Face::Smile: mouth(cr, 0, 0.08, 0.12, 0.08); break;
        case Face::Wave: mouth(cr, 0, 0.07, 0.15, 0.1); break;
        case Face::Focus:
            ellipse(cr, 0.01, 0.1, 0.05, 0.045);
            mark(cr, pal::navy);
            break;
        case Face::Joy:
            // An open mouth whose lowest point is 0.06 + 0.75 * 0.2 = 0.21; the tongue ends at
            // 0.205 and so stays inside.
            cairo_move_to(cr, -0.16, 0.06);
            cairo_curve_to(cr, -0.12, 0.26, 0.12, 0.26, 0.16, 0.06);
            cairo_close_path(cr);
            mark(cr, pal::navy);
            ellipse(cr, 0, 0.17, 0.07, 0.035);
            mark(cr, pal::blush);
            break;
    }
}

// Paints from back to front: the shoulders lie inside the body, which hides the arm joints, and
// the mittens come last so that they cover the arm ends.
void hero(cairo_t* cr, const Pose& p) {
    arm(cr, {-0.4, 0.0}, p.leftHand);
    arm(cr, {0.4, 0.0}, p.rightHand);
    feet(cr);
    body(cr);
    gloss(cr, -0.26, -0.3, 0.14, 0.09, 0.9);
    scarf(cr);
    hat(cr);
    face(cr, p.face);
    mitten(cr, p.leftHand);
    mitten(cr, p.rightHand);
    if (p.face == Face::Wave) {
        for (double r : {0.17, 0.25}) {
            cairo_new_sub_path(cr);
            // Angles 3.5 to 4.2 lie up and to the left of the hand, and both radii clear the
            // mitten's 0.1.
            cairo_arc(cr, p.rightHand.x, p.rightHand.y, r, 3.5, 4.2);
            line(cr, 0.03, pal::navy);
        }
    }
}

}  // namespace

void drawHero(SpriteBook& book) {
    const Pose poses[] = {
        {"tombik", {-0.7, 0.24}, {0.7, 0.24}, Face::Smile},
        {"tombik_atis", {-0.72, 0.16}, {0.5, -0.8}, Face::Focus},
        {"tombik_mutlu", {-0.66, -0.66}, {0.66, -0.66}, Face::Joy},
        {"tombik_kolsalla", {-0.7, 0.24}, {0.72, -0.5}, Face::Wave},
    };
    // The lambda refers to an element of the local array, so it must not be called after drawHero
    // returns.
    for (const Pose& p : poses) book.draw(p.name, kHeroBox, [&](cairo_t* cr) { hero(cr, p); });
}

}  // namespace art
