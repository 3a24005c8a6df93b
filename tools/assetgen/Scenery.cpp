/*
 * Paints landscapes with cairo, one kind of scene per puzzle category, coloured by a palette
 * chosen by category and level. `paintPuzzleScene` picks the palette, seeds the dice and hands
 * both to one scene painter, which builds the picture from shared parts such as sky, hills and
 * trees. Nothing is sorted by depth: each part covers what was painted before it, so the order of
 * calls within a scene is its order from back to front. Positions and sizes are fractions of the
 * width and height, and the dice are passed by reference, so adding or removing a roll changes
 * what later parts get.
 */
#include "Scenery.h"

#include <cmath>

#include "Dice.h"
#include "Shapes.h"

namespace scenery {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The colours of one level's landscape.
struct Palette {
    // `far`, `middle` and `near` colour the ground from the horizon towards the viewer; `accent`
    // is for things that should stand out, such as the barn, the fruit or the cloth.
    Colour skyTop, skyBottom, far, middle, near, accent;
};

// Three palettes per category: levels 1, 2 and 3.
const Palette kPalettes[8][3] = {
    {{Colour::hex(0xFFD27F), Colour::hex(0xFFF1C9), Colour::hex(0xC9A27E), Colour::hex(0xD9C35B), Colour::hex(0xBFA845), Colour::hex(0x7A5A3A)},
     {Colour::hex(0xF7A278), Colour::hex(0xFBD9B4), Colour::hex(0xB58B8B), Colour::hex(0xCDB46A), Colour::hex(0xB09A4F), Colour::hex(0x6B4A34)},
     {Colour::hex(0x9ED8F0), Colour::hex(0xE6F6FB), Colour::hex(0xA9B7C9), Colour::hex(0xC8C870), Colour::hex(0xAFB456), Colour::hex(0x6E5A3E)}},
    {{Colour::hex(0x8FD3FF), Colour::hex(0xE3F5FF), Colour::hex(0x9BD58A), Colour::hex(0x7DC46B), Colour::hex(0x63AE55), Colour::hex(0xC8553D)},
     {Colour::hex(0xB7E3F5), Colour::hex(0xF3FBFF), Colour::hex(0xA8D98F), Colour::hex(0x8BCB6F), Colour::hex(0x70B85A), Colour::hex(0xB84A3A)},
     {Colour::hex(0xFFC9A8), Colour::hex(0xFFEFD9), Colour::hex(0xA9CF87), Colour::hex(0x93C26C), Colour::hex(0x79AD57), Colour::hex(0xA8473C)}},
    {{Colour::hex(0x7CC8F8), Colour::hex(0xD9F1FF), Colour::hex(0xA3D9B1), Colour::hex(0x8CCB9B), Colour::hex(0x6FB380), Colour::hex(0x8A5A3C)},
     {Colour::hex(0xA7D8FF), Colour::hex(0xF1F8FF), Colour::hex(0xB7D7A8), Colour::hex(0x9CC98C), Colour::hex(0x82B673), Colour::hex(0x7B5236)},
     {Colour::hex(0xD7C4F2), Colour::hex(0xF6F0FF), Colour::hex(0xB9CFA9), Colour::hex(0xA1C18F), Colour::hex(0x86AD76), Colour::hex(0x74503A)}},
    {{Colour::hex(0x88CFF5), Colour::hex(0xDDF3FF), Colour::hex(0xB8C4D6), Colour::hex(0x9DB0C6), Colour::hex(0x8E9AA8), Colour::hex(0xF2C14E)},
     {Colour::hex(0x9FE0E8), Colour::hex(0xE9FBFC), Colour::hex(0xA9C2CF), Colour::hex(0x86B8D4), Colour::hex(0x8D98A3), Colour::hex(0xF5B841)},
     {Colour::hex(0xF5B38A), Colour::hex(0xFCE3C8), Colour::hex(0xB8A8C2), Colour::hex(0x9E97B8), Colour::hex(0x8A8C99), Colour::hex(0xFFD166)}},
    {{Colour::hex(0xA6E1FA), Colour::hex(0xEAF9FF), Colour::hex(0xA6DB8C), Colour::hex(0x8ED16F), Colour::hex(0x6DBB4E), Colour::hex(0xF25F5C)},
     {Colour::hex(0xC3F0D2), Colour::hex(0xF2FFF6), Colour::hex(0xB5DE94), Colour::hex(0x9AD27A), Colour::hex(0x7DC15E), Colour::hex(0xFFB703)},
     {Colour::hex(0xFFE0A3), Colour::hex(0xFFF7E3), Colour::hex(0xAFD48A), Colour::hex(0x98C873), Colour::hex(0x7EB75C), Colour::hex(0xE76F51)}},
    {{Colour::hex(0x9AD9F7), Colour::hex(0xE8F7FF), Colour::hex(0x9BD09A), Colour::hex(0x84C37F), Colour::hex(0xF4E1C1), Colour::hex(0xE63946)},
     {Colour::hex(0xFFD6A5), Colour::hex(0xFFF3E0), Colour::hex(0xA5CF98), Colour::hex(0x8CC07C), Colour::hex(0xF6E7CB), Colour::hex(0x2A9D8F)},
     {Colour::hex(0xCDEAC0), Colour::hex(0xF4FBEF), Colour::hex(0x9FCB93), Colour::hex(0x86BA78), Colour::hex(0xF2E2C4), Colour::hex(0xF77F00)}},
    {{Colour::hex(0x92D5F5), Colour::hex(0xE4F6FF), Colour::hex(0x9CCB84), Colour::hex(0xC49A6C), Colour::hex(0xA87C52), Colour::hex(0x5FAD41)},
     {Colour::hex(0xBDE0FE), Colour::hex(0xF0F8FF), Colour::hex(0xA7CF8A), Colour::hex(0xBF9468), Colour::hex(0x9F764E), Colour::hex(0x55A630)},
     {Colour::hex(0xFFCFA3), Colour::hex(0xFFF1E3), Colour::hex(0xA2C986), Colour::hex(0xB98E63), Colour::hex(0x98704A), Colour::hex(0x4C9A2A)}},
    {{Colour::hex(0xF9C6E0), Colour::hex(0xFFF0F7), Colour::hex(0xA8D5A2), Colour::hex(0x8DC88A), Colour::hex(0x74B672), Colour::hex(0xFF70A6)},
     {Colour::hex(0xC9E4FF), Colour::hex(0xF3F9FF), Colour::hex(0xAED8A0), Colour::hex(0x93CB86), Colour::hex(0x79B96E), Colour::hex(0xB388EB)},
     {Colour::hex(0xFFE5B4), Colour::hex(0xFFF8E8), Colour::hex(0xA4D39C), Colour::hex(0x8BC684), Colour::hex(0x72B46C), Colour::hex(0xFF9F1C)}},
};

const Colour kTrunk = Colour::hex(0x8B5E3C);
const Colour kCloud = Colour::hex(0xFFFFFF);

// Filling uses up the current path, so the next shape starts fresh. Shapes traced together before
// one call are filled as one area, and a translucent colour is then laid on only once where they
// overlap.
void fillPath(cairo_t* cr, Colour colour, double alpha = 1.0)
{
    colour.use(cr, alpha);
    cairo_fill(cr);
}

void paintSkyAndClouds(cairo_t* cr, double w, double h, const Palette& p, Dice& dice, int clouds)
{
    paintSky(cr, w, h, p.skyTop, p.skyBottom);
    for (int i = 0; i < clouds; ++i) {
        paintCloud(cr, w * dice.between(0.08, 0.92), h * dice.between(0.08, 0.3), w * dice.between(0.1, 0.16),
                   kCloud);
    }
}

void paintAcacia(cairo_t* cr, double x, double ground, double size, Colour crown)
{
    cairo_move_to(cr, x - size * 0.05, ground);
    cairo_line_to(cr, x - size * 0.02, ground - size * 0.55);
    cairo_line_to(cr, x - size * 0.25, ground - size * 0.8);
    cairo_line_to(cr, x - size * 0.2, ground - size * 0.82);
    cairo_line_to(cr, x + size * 0.02, ground - size * 0.62);
    cairo_line_to(cr, x + size * 0.22, ground - size * 0.84);
    cairo_line_to(cr, x + size * 0.27, ground - size * 0.8);
    cairo_line_to(cr, x + size * 0.06, ground - size * 0.55);
    cairo_line_to(cr, x + size * 0.06, ground);
    cairo_close_path(cr);
    fillPath(cr, kTrunk.darker(0.2));
    traceEllipse(cr, x - size * 0.15, ground - size * 0.88, size * 0.3, size * 0.09);
    traceEllipse(cr, x + size * 0.16, ground - size * 0.9, size * 0.32, size * 0.1);
    traceEllipse(cr, x, ground - size * 0.96, size * 0.26, size * 0.09);
    fillPath(cr, crown);
}

// Trunk first, then three overlapping ellipses that hide its upper end. The crown's top lies at
// 0.72 + 0.3 = 1.02 times `size` above `ground`.
void paintRoundTree(cairo_t* cr, double x, double ground, double size, Colour crown, Colour fruit, Dice& dice)
{
    cairo_rectangle(cr, x - size * 0.06, ground - size * 0.5, size * 0.12, size * 0.5);
    fillPath(cr, kTrunk);
    traceEllipse(cr, x, ground - size * 0.72, size * 0.34, size * 0.3);
    traceEllipse(cr, x - size * 0.2, ground - size * 0.6, size * 0.22, size * 0.2);
    traceEllipse(cr, x + size * 0.2, ground - size * 0.6, size * 0.22, size * 0.2);
    fillPath(cr, crown);
    // Black, whose channels add up to 0, stands for a tree without fruit; no dice are rolled for
    // it then.
    if (fruit.r + fruit.g + fruit.b > 0) {
        for (int i = 0; i < 7; ++i) {
            traceEllipse(cr, x + size * dice.between(-0.32, 0.32), ground - size * dice.between(0.5, 0.9), size * 0.04,
                         size * 0.04);
        }
        fillPath(cr, fruit);
    }
}

void paintBarn(cairo_t* cr, double x, double ground, double size, Colour wall)
{
    cairo_move_to(cr, x - size * 0.5, ground);
    cairo_line_to(cr, x - size * 0.5, ground - size * 0.55);
    cairo_line_to(cr, x - size * 0.3, ground - size * 0.8);
    cairo_line_to(cr, x + size * 0.3, ground - size * 0.8);
    cairo_line_to(cr, x + size * 0.5, ground - size * 0.55);
    cairo_line_to(cr, x + size * 0.5, ground);
    cairo_close_path(cr);
    fillPath(cr, wall);
    // The white rectangle is 0.03 of `size` larger than the dark door at the left, right and top,
    // which leaves a white frame. Both end at the ground, so there is none below.
    cairo_rectangle(cr, x - size * 0.16, ground - size * 0.36, size * 0.32, size * 0.36);
    fillPath(cr, kWhite);
    cairo_rectangle(cr, x - size * 0.13, ground - size * 0.33, size * 0.26, size * 0.33);
    fillPath(cr, wall.darker(0.25));
    cairo_rectangle(cr, x - size * 0.08, ground - size * 0.66, size * 0.16, size * 0.12);
    fillPath(cr, kWhite);
}

// `post` sets the scale of the whole fence and must be above 0, as the loop steps by it. With a
// `post` of 10 the pickets stand at x = 5, 21, 37 and so on, each 5 wide, reaching from 12 above
// `y` to 1 below it. Pickets and both rails are one path, filled once.
void paintFence(cairo_t* cr, double w, double y, double post, Colour colour)
{
    for (double x = post * 0.5; x < w; x += post * 1.6) {
        traceRoundedRect(cr, x, y - post * 1.2, post * 0.5, post * 1.3, post * 0.15);
    }
    cairo_rectangle(cr, 0, y - post * 0.95, w, post * 0.22);
    cairo_rectangle(cr, 0, y - post * 0.45, w, post * 0.22);
    fillPath(cr, colour);
}

// Sets buildings side by side from the left until the width is used up; the last one may run past
// the right edge. Here `h` is the height of the whole picture, and a building takes 0.18 to 0.4 of
// it.
void paintSkyline(cairo_t* cr, double w, double base, double h, Colour colour, Colour windows, Dice& dice)
{
    double x = 0;
    while (x < w) {
        const double bw = w * dice.between(0.05, 0.1);
        const double bh = h * dice.between(0.18, 0.4);
        // The wall is drawn a little narrower than `bw`, but `x` moves on by the full `bw`, which
        // leaves a gap between neighbours.
        cairo_rectangle(cr, x, base - bh, bw - w * 0.006, bh);
        fillPath(cr, colour);
        // Windows start 0.03 of `h` below the roof and stop 0.04 above the base. A building 0.2 of
        // `h` high gets rows at 0.17, 0.12 and 0.07 above the base; the next, at 0.02, is too low.
        // Columns fall at 0.15, 0.45 and 0.75 of `bw`.
        for (double wy = base - bh + h * 0.03; wy < base - h * 0.04; wy += h * 0.05) {
            for (double wx = x + bw * 0.15; wx < x + bw * 0.8; wx += bw * 0.3) {
                cairo_rectangle(cr, wx, wy, bw * 0.14, h * 0.022);
            }
        }
        fillPath(cr, windows);
        x += bw;
    }
}

void paintRoad(cairo_t* cr, double w, double top, double height, Colour colour)
{
    cairo_rectangle(cr, 0, top, w, height);
    fillPath(cr, colour);
    // Ten dashes, from 0.02 to 0.92 of the width, as long as the gaps between them. They cover
    // 0.46 to 0.54 of the road's height, so they lie on its middle line.
    for (double x = w * 0.02; x < w; x += w * 0.1) {
        cairo_rectangle(cr, x, top + height * 0.46, w * 0.05, height * 0.08);
    }
    fillPath(cr, kWhite);
}

// Each blade is a triangle standing on the bottom edge. Its foot is as wide as the loop's step, so
// the feet join without gaps, and only the leaning tips are rolled.
void paintGrassBlades(cairo_t* cr, double w, double h, Colour colour, Dice& dice)
{
    for (double x = 0; x < w; x += w * 0.012) {
        const double tall = h * dice.between(0.04, 0.1);
        const double lean = w * dice.between(-0.01, 0.01);
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + lean + w * 0.004, h - tall);
        cairo_line_to(cr, x + w * 0.012, h);
        cairo_close_path(cr);
    }
    fillPath(cr, colour);
}

// Each bird is two arcs that meet at (x, y), and all five are drawn by one stroke. The line width
// and cap stay set on `cr` afterwards, so a caller that strokes later must set its own or wrap the
// scene in a save and restore.
void paintBirdsInSky(cairo_t* cr, double w, double h, Dice& dice)
{
    cairo_set_line_width(cr, w * 0.003);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double x = w * dice.between(0.3, 0.7);
        const double y = h * dice.between(0.08, 0.3);
        const double s = w * 0.014;
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.6, y - s * 0.6, x - s * 0.2, y - s * 0.5, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.6, x + s, y);
    }
    Colour::hex(0x4A4E69).use(cr);
    cairo_stroke(cr);
}

void paintBranch(cairo_t* cr, double w, double h, Colour bark, Colour leaves)
{
    cairo_move_to(cr, 0, h * 0.05);
    cairo_curve_to(cr, w * 0.2, h * 0.1, w * 0.35, h * 0.02, w * 0.5, h * 0.08);
    cairo_line_to(cr, w * 0.5, h * 0.11);
    cairo_curve_to(cr, w * 0.35, h * 0.06, w * 0.2, h * 0.15, 0, h * 0.12);
    cairo_close_path(cr);
    fillPath(cr, bark);
    for (int i = 0; i < 9; ++i) {
        // `i % 3` moves the leaf clusters through three heights, 0.03, 0.06 and 0.09 of `h`, while
        // x runs from 0.04 to 0.48 of the width, just short of the branch's end at 0.5.
        traceEllipse(cr, w * (0.04 + i * 0.055), h * (0.06 + 0.03 * ((i % 3) - 1)), w * 0.035, h * 0.04);
    }
    fillPath(cr, leaves);
}

// `h` is the y position of the field's bottom edge, not its height, which is `h - top`. The four
// furrows lie at 0.125, 0.375, 0.625 and 0.875 of that height.
void paintFurrows(cairo_t* cr, double w, double top, double h, Colour soil, Colour sprout)
{
    cairo_rectangle(cr, 0, top, w, h - top);
    fillPath(cr, soil);
    const double rows = 4;
    for (int r = 0; r < rows; ++r) {
        const double y = top + (h - top) * (r + 0.5) / rows;
        cairo_rectangle(cr, 0, y, w, (h - top) * 0.05);
        fillPath(cr, soil.darker(0.18));
        // Each row starts 0.02 of the width further right than the one above, so the sprouts do
        // not line up in columns. A sprout is two small leaves side by side.
        for (double x = w * 0.03 + r * w * 0.02; x < w; x += w * 0.07) {
            traceEllipse(cr, x - w * 0.008, y - h * 0.012, w * 0.01, h * 0.016);
            traceEllipse(cr, x + w * 0.008, y - h * 0.012, w * 0.01, h * 0.016);
        }
        fillPath(cr, sprout);
    }
}

// As in `paintFurrows`, `h` is the bottom edge. The squares are 1/24 of the width; even rows
// colour the columns 0, 2, 4 and so on, odd rows 1, 3, 5. The last row may reach below `h`: an
// area 2.5 cells high gets three rows.
void paintCheckeredCloth(cairo_t* cr, double w, double top, double h, Colour colour)
{
    cairo_rectangle(cr, 0, top, w, h - top);
    fillPath(cr, kWhite);
    const double cell = w / 24;
    for (int row = 0; row * cell < h - top; ++row) {
        for (int col = row % 2; col < 24; col += 2) {
            cairo_rectangle(cr, col * cell, top + row * cell, cell, cell);
        }
    }
    // Laid over the white at a little more than half strength, the colour comes out as a lighter
    // tint.
    fillPath(cr, colour, 0.55);
}

// Spreads `count` flowers between 0.1 and 0.95 of the way from `top` down to `h`. They are painted
// in the order they are rolled, not by depth, so a flower further up may cover one further down.
void paintFlowerBed(cairo_t* cr, double w, double h, double top, const Palette& p, Dice& dice, int count)
{
    const Colour petals[] = {p.accent, Colour::hex(0xFFD23F), Colour::hex(0xFFFFFF), Colour::hex(0xEE4266),
                             Colour::hex(0x9B5DE5)};
    for (int i = 0; i < count; ++i) {
        const double x = w * dice.between(0.02, 0.98);
        const double y = top + (h - top) * dice.between(0.1, 0.95);
        const double r = h * dice.between(0.018, 0.03);
        // The stem starts at the flower's centre and is painted first, so that the blossom hides
        // its upper end.
        cairo_rectangle(cr, x - r * 0.12, y, r * 0.24, r * 2.2);
        fillPath(cr, p.near.darker(0.25));
        // The 5 given to the second roll is the number of entries in `petals` and has to change
        // with it.
        paintBlossom(cr, x, y, r, 5 + dice.below(3), petals[dice.below(5)], Colour::hex(0xFFB703));
    }
}

void paintWildScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 2);
    paintSun(cr, w * 0.78, h * 0.16, h * 0.08, Colour::hex(0xFFB703));
    // Four peaks at 0.1, 0.37, 0.64 and 0.91 of the width, each 0.32 wide at the foot, so
    // neighbours overlap by 0.05. Their feet at 0.56 of the height are hidden by the next hills,
    // whose crest lies between 0.47 and 0.53.
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.1 + i * 0.27);
        cairo_move_to(cr, x - w * 0.16, h * 0.56);
        cairo_line_to(cr, x, h * dice.between(0.26, 0.34));
        cairo_line_to(cr, x + w * 0.16, h * 0.56);
        cairo_close_path(cr);
    }
    fillPath(cr, p.far);
    paintHills(cr, w, h, h * 0.5, h * 0.03, 2, dice.between(0, 6), p.middle);
    paintAcacia(cr, w * 0.12, h * 0.58, h * 0.36, p.near.darker(0.35));
    paintAcacia(cr, w * 0.9, h * 0.56, h * 0.3, p.near.darker(0.35));
    paintHills(cr, w, h, h * 0.72, h * 0.04, 1.5, dice.between(0, 6), p.near);
}

void paintFarmScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 3);
    paintSun(cr, w * 0.1, h * 0.14, h * 0.07, Colour::hex(0xFFD166));
    paintHills(cr, w, h, h * 0.42, h * 0.06, 1.5, dice.between(0, 6), p.far);
    // The barn stands on the far hills, whose crest is never lower than 0.48 of the height. The
    // middle hills come after it and rise to 0.52 at most, which is just where its foot is.
    paintBarn(cr, w * 0.86, h * 0.52, h * 0.32, p.accent);
    paintHills(cr, w, h, h * 0.55, h * 0.03, 2, dice.between(0, 6), p.middle);
    paintFence(cr, w, h * 0.62, h * 0.05, Colour::hex(0xFFFFFF));
    paintHills(cr, w, h, h * 0.74, h * 0.03, 1, dice.between(0, 6), p.near);
}

void paintBirdScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 5);
    paintBirdsInSky(cr, w, h, dice);
    paintHills(cr, w, h, h * 0.62, h * 0.05, 1.5, dice.between(0, 6), p.far);
    paintRoundTree(cr, w * 0.08, h * 0.72, h * 0.6, p.middle.darker(0.2), {}, dice);
    paintRoundTree(cr, w * 0.93, h * 0.72, h * 0.5, p.middle.darker(0.15), {}, dice);
    // Painted after the trees, so the branch passes in front of the left one, whose crown reaches
    // up to about 0.11 of the height.
    paintBranch(cr, w, h, kTrunk, p.near.darker(0.1));
    paintHills(cr, w, h, h * 0.76, h * 0.03, 2, dice.between(0, 6), p.near);
}

void paintTransportScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice, int level)
{
    paintSkyAndClouds(cr, w, h, p, dice, 3);
    paintSun(cr, w * 0.2, h * 0.15, h * 0.06, p.accent);
    paintSkyline(cr, w, h * 0.56, h, p.far, p.far.lighter(0.45), dice);
    // Level 2 gets a flat band in place of the low hills. It fills 0.56 to 0.7 of the height, from
    // the foot of the skyline to the top of the road; the road goes on to 0.86 and the green strip
    // to the bottom, so the bands meet without a gap.
    if (level == 2) {
        cairo_rectangle(cr, 0, h * 0.56, w, h * 0.14);
        fillPath(cr, p.middle);
    } else {
        paintHills(cr, w, h, h * 0.56, h * 0.01, 1, 0, p.middle.mix(Colour::hex(0x8CC084), 0.6));
    }
    paintRoad(cr, w, h * 0.7, h * 0.16, p.near);
    cairo_rectangle(cr, 0, h * 0.86, w, h * 0.14);
    fillPath(cr, Colour::hex(0x8CC084));
}

void paintInsectScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 2);
    paintSun(cr, w * 0.86, h * 0.14, h * 0.07, Colour::hex(0xFFD166));
    paintHills(cr, w, h, h * 0.46, h * 0.05, 1.2, dice.between(0, 6), p.far);
    paintHills(cr, w, h, h * 0.6, h * 0.03, 2.2, dice.between(0, 6), p.middle);
    // The flowers' centres lie between 0.64 and 0.98 of the height. The near hills, with a crest
    // around 0.8, are painted over them, so the flowers further down vanish behind the hills or
    // only peep out.
    paintFlowerBed(cr, w, h, h * 0.6, p, dice, 18);
    paintHills(cr, w, h, h * 0.8, h * 0.02, 3, dice.between(0, 6), p.near);
    paintGrassBlades(cr, w, h, p.near.darker(0.15), dice);
}

void paintFruitScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 2);
    paintHills(cr, w, h, h * 0.48, h * 0.04, 1.4, dice.between(0, 6), p.far);
    for (int i = 0; i < 6; ++i) {
        // Six trees from 0.08 to 0.92 of the width. Their feet at 0.62 of the height stay in view,
        // because the hills painted next rise to 0.63 at most.
        paintRoundTree(cr, w * (0.08 + i * 0.168), h * 0.62, h * 0.34, p.middle.darker(0.2), p.accent, dice);
    }
    paintHills(cr, w, h, h * 0.64, h * 0.01, 1, 0, p.middle);
    paintCheckeredCloth(cr, w, h * 0.78, h, p.accent);
}

void paintVegetableScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 3);
    paintSun(cr, w * 0.14, h * 0.13, h * 0.07, Colour::hex(0xFFD166));
    paintHills(cr, w, h, h * 0.44, h * 0.05, 1.3, dice.between(0, 6), p.far);
    paintFence(cr, w, h * 0.56, h * 0.05, Colour::hex(0xE9D8A6));
    // The furrowed field begins at 0.56 of the height, while the pickets end at 0.565. Painting it
    // after the fence sinks their ends into the soil.
    paintFurrows(cr, w, h * 0.56, h, p.middle, p.accent);
}

void paintFlowerScene(cairo_t* cr, double w, double h, const Palette& p, Dice& dice)
{
    paintSkyAndClouds(cr, w, h, p, dice, 3);
    paintSun(cr, w * 0.5, h * 0.12, h * 0.06, Colour::hex(0xFFD166));
    // The shape sticks out by 0.02 of the width at both sides, which puts its straight side edges
    // outside the picture. Its lower edge at 0.56 is covered by the hills, whose crest lies
    // between 0.52 and 0.56.
    traceRoundedRect(cr, -w * 0.02, h * 0.36, w * 1.04, h * 0.2, h * 0.08);
    fillPath(cr, p.far.darker(0.15));
    paintHills(cr, w, h, h * 0.54, h * 0.02, 2, dice.between(0, 6), p.middle);
    paintFlowerBed(cr, w, h, h * 0.54, p, dice, 34);
    paintHills(cr, w, h, h * 0.86, h * 0.02, 2.5, dice.between(0, 6), p.near);
}

} // namespace

void paintSky(cairo_t* cr, double width, double height, Colour top, Colour bottom)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // `cr` holds its own reference to the gradient, so only the one taken at creation is given up
    // here.
    cairo_pattern_destroy(gradient);
}

// Follows a sine curve in 96 straight pieces and closes the shape along the bottom edge, so
// everything below the crest that was painted earlier is covered. `waves` is the number of full
// periods across the width and `phase` shifts them. The crest stays within `amplitude` of `crest`:
// 320 and 20 give y positions from 300 to 340, and a positive sine means lower on the picture.
void paintHills(cairo_t* cr, double width, double height, double crest, double amplitude, double waves, double phase,
                Colour colour)
{
    constexpr int kSteps = 96;
    cairo_move_to(cr, 0, height);
    for (int i = 0; i <= kSteps; ++i) {
        const double x = width * i / kSteps;
        cairo_line_to(cr, x, crest + amplitude * std::sin(phase + waves * 2 * kPi * i / kSteps));
    }
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    fillPath(cr, colour);
}

// Twelve triangular rays, 30 degrees apart, start at 1.2 times `radius` and end at 1.6. For a
// radius of 50 they run from 60 to 80, leaving a ring of 10 between disc and rays.
void paintSun(cairo_t* cr, double x, double y, double radius, Colour colour)
{
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, x + std::cos(a - 0.12) * radius * 1.2, y + std::sin(a - 0.12) * radius * 1.2);
        cairo_line_to(cr, x + std::cos(a) * radius * 1.6, y + std::sin(a) * radius * 1.6);
        cairo_line_to(cr, x + std::cos(a + 0.12) * radius * 1.2, y + std::sin(a + 0.12) * radius * 1.2);
        cairo_close_path(cr);
    }
    fillPath(cr, colour, 0.8);
    traceEllipse(cr, x, y, radius, radius);
    fillPath(cr, colour);
}

// The puffs reach from `x - size / 2` to `x + size / 2`. They share one fill, so the slightly
// translucent colour shows no seams where they overlap.
void paintCloud(cairo_t* cr, double x, double y, double size, Colour colour)
{
    traceEllipse(cr, x - size * 0.25, y + size * 0.05, size * 0.25, size * 0.17);
    traceEllipse(cr, x + size * 0.02, y - size * 0.06, size * 0.26, size * 0.22);
    traceEllipse(cr, x + size * 0.28, y + size * 0.06, size * 0.22, size * 0.15);
    fillPath(cr, colour, 0.92);
}

void paintBlossom(cairo_t* cr, double x, double y, double radius, int petals, Colour petal, Colour centre)
{
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * kPi / petals;
        traceEllipse(cr, x + std::cos(a) * radius * 0.6, y + std::sin(a) * radius * 0.6, radius * 0.45,
                     radius * 0.45);
    }
    fillPath(cr, petal);
    traceEllipse(cr, x, y, radius * 0.35, radius * 0.35);
    fillPath(cr, centre);
}

// Both numbers count from 1; a 0 would give a negative index into the palettes. Values above the
// range wrap round for the palette only, so category 9 would get the first row of colours with the
// flower scene.
void paintPuzzleScene(cairo_t* cr, int category, int level, double width, double height)
{
    const Palette& p = kPalettes[(category - 1) % 8][(level - 1) % 3];
    // The seed depends on nothing but the puzzle, not on the size painted: category 2, level 3
    // gives 262 + 51 = 313. Each of the 24 puzzles has a different seed.
    Dice dice(static_cast<std::uint64_t>(category * 131 + level * 17));
    switch (category) {
    case 1: paintWildScene(cr, width, height, p, dice); break;
    case 2: paintFarmScene(cr, width, height, p, dice); break;
    case 3: paintBirdScene(cr, width, height, p, dice); break;
    case 4: paintTransportScene(cr, width, height, p, dice, level); break;
    case 5: paintInsectScene(cr, width, height, p, dice); break;
    case 6: paintFruitScene(cr, width, height, p, dice); break;
    case 7: paintVegetableScene(cr, width, height, p, dice); break;
    default: paintFlowerScene(cr, width, height, p, dice); break;
    }
}

} // namespace scenery
