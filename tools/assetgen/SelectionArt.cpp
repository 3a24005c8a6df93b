/*
 * Draws the pictures of the category selection: one background, and for each of the eight
 * categories a card in two states and a caption. The cards reuse the landscape and piece painters
 * of the puzzles, so a change to level 1 of a category shows on its card too. Card and caption
 * take their colour from the same table, and each picture goes to the sink as soon as it is
 * painted.
 */
#include "SelectionArt.h"

#include <string>

#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Dice.h"
#include "PieceArt.h"
#include "Scenery.h"
#include "Shapes.h"
#include "Typeface.h"
#include "Words.h"

namespace {

// Indexed by `k - 1`; the loop over the categories in `drawSelection` relies on there being eight
// entries.
const Colour kCategoryColours[8] = {Colour::hex(0xF4A261), Colour::hex(0x8AC926), Colour::hex(0x4CC9F0),
                                    Colour::hex(0xFF595E), Colour::hex(0x80B918), Colour::hex(0xF15BB5),
                                    Colour::hex(0xE76F51), Colour::hex(0xB388EB)};

void drawBackground(AssetSink& sink)
{
    Canvas canvas(kBackgroundWidth, kBackgroundHeight, true);
    cairo_t* cr = canvas.cr();
    scenery::paintSky(cr, kBackgroundWidth, kBackgroundHeight, Colour::hex(0x82D8FF), Colour::hex(0xE8F8FF));
    Dice dice(88);
    for (int i = 0; i < 26; ++i) {
        const double r = dice.between(14, 46);
        // Each bubble is filled on its own, so overlaps come out whiter. The hills are painted
        // later and cover bubbles that hang down into them.
        traceEllipse(cr, dice.between(0, kBackgroundWidth), dice.between(0, kBackgroundHeight * 0.7), r, r);
        kWhite.use(cr, 0.35);
        cairo_fill(cr);
    }
    scenery::paintHills(cr, kBackgroundWidth, kBackgroundHeight, kBackgroundHeight * 0.8, 16, 1.5, 0.5,
                        Colour::hex(0x9BDE7E));
    scenery::paintHills(cr, kBackgroundWidth, kBackgroundHeight, kBackgroundHeight * 0.88, 10, 2.5, 2.0,
                        Colour::hex(0x7CCB5F));
    sink.savePng("selection/bg_selection.png", canvas);
}

// The card of category `k`: a window onto its first puzzle's landscape with three of its
// pieces' pictures standing in it.
void paintCard(cairo_t* cr, int k, bool pressed)
{
    // A clear margin left and right keeps neighbouring cards, and card 1 and the back
    // button, visibly apart.
    constexpr double kMargin = 16;
    const double w = kCategoryButtonWidth - 2 * kMargin;
    const double h = kCategoryButtonHeight;
    const Colour colour = kCategoryColours[k - 1];
    cairo_save(cr);
    cairo_translate(cr, kMargin, 0);
    if (pressed) {
        // Shrinks the card about its centre: 0.03 + 0.94 + 0.03 = 1, so a width of 200 runs from 6
        // to 194. The shift has to come before the scaling, or it would be scaled as well.
        cairo_translate(cr, w * 0.03, h * 0.03);
        cairo_scale(cr, 0.94, 0.94);
    }
    // Shadow, coloured rim and white panel are stacked from back to front, each covering part of
    // the one before.
    traceRoundedRect(cr, 4, 10, w - 8, h - 12, 40);
    Colour{0, 0, 0}.use(cr, 0.2);
    cairo_fill(cr);
    traceRoundedRect(cr, 2, 2, w - 8, h - 10, 40);
    colour.darker(0.35).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 10, 10, w - 24, h - 26, 32);
    kWhite.use(cr);
    cairo_fill(cr);
    // The window lies 12 inside the white panel on all four sides.
    const double ix = 22, iy = 22, iw = w - 48, ih = h - 50;
    // This inner save and restore ends the clip and the shift after the landscape, so the pieces
    // below are not cut off at the window's edge.
    cairo_save(cr);
    traceRoundedRect(cr, ix, iy, iw, ih, 24);
    cairo_clip(cr);
    cairo_translate(cr, ix, iy);
    scenery::paintPuzzleScene(cr, k, 1, iw, ih);
    cairo_restore(cr);
    const auto looks = layOutPuzzle(k, 1);
    const double slots[3][2] = {{0.22, 0.62}, {0.5, 0.42}, {0.78, 0.64}};
    for (int i = 0; i < 3; ++i) {
        const PieceLook& look = looks[static_cast<std::size_t>(i)];
        // Scales the longer side to 150 and keeps the proportions: a look of 300 × 200 becomes 150
        // × 100. The slots give the centre of each piece as fractions of the window.
        const double scale = 150.0 / std::max(look.width, look.height);
        const double pw = look.width * scale;
        const double ph = look.height * scale;
        pieceart::paintPiece(cr, look, ix + iw * slots[i][0] - pw / 2, iy + ih * slots[i][1] - ph / 2, pw, ph);
    }
    if (pressed) {
        traceRoundedRect(cr, 2, 2, w - 8, h - 10, 40);
        Colour{0, 0, 0}.use(cr, 0.18);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawCaption(AssetSink& sink, const Typeface& font, int k)
{
    Canvas canvas(kCaptionWidth, kCaptionHeight);
    cairo_t* cr = canvas.cr();
    const Colour colour = kCategoryColours[k - 1];
    // A corner radius of half the height makes the ends round. The lighter shape sits 4 further in
    // on each side, which leaves the darker one as a border.
    traceRoundedRect(cr, 40, 2, kCaptionWidth - 80, kCaptionHeight - 4, (kCaptionHeight - 4) / 2.0);
    colour.darker(0.3).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 44, 6, kCaptionWidth - 88, kCaptionHeight - 12, (kCaptionHeight - 12) / 2.0);
    colour.use(cr);
    cairo_fill(cr);
    TextStyle style;
    const std::string name = words::categoryName(k);
    style.size = font.fit(cr, name, kCaptionWidth - 120, kCaptionHeight * 0.6, 38);
    style.outline = colour.darker(0.5);
    style.outlineWidth = 3;
    font.draw(cr, name, kCaptionWidth / 2.0, kCaptionHeight / 2.0, style);
    sink.savePng("selection/text_" + std::to_string(k) + ".png", canvas);
}

} // namespace

void drawSelection(AssetSink& sink, const Typeface& font)
{
    drawBackground(sink);
    for (int k = 1; k <= 8; ++k) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas card(kCategoryButtonWidth, kCategoryButtonHeight);
            paintCard(card.cr(), k, pressed == 1);
            // The file names count from 1: `_1` is the card at rest and `_2` the pressed one.
            sink.savePng("selection/category_" + std::to_string(k) + "_" + std::to_string(pressed + 1) + ".png",
                         card);
        }
        drawCaption(sink, font, k);
    }
}
