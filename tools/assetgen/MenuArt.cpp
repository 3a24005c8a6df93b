/*
 * Paints the main menu's pictures, from the splash screen and background to the title, plane,
 * buttons and app cards, and saves each under a fixed name. The splash and the title picture share
 * one lettering routine, which shrinks the game's name to the width it is given. Scenes are
 * painted back to front on a single canvas, so the order of the calls decides what covers what.
 * Each picture has its own canvas, so the pictures can be drawn in any order.
 */
#include "MenuArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Scenery.h"
#include "Shapes.h"
#include "Typeface.h"
#include "Widgets.h"
#include "Words.h"

namespace {

constexpr int kTitleWidth = 720;
constexpr int kTitleHeight = 200;
constexpr int kPlaneWidth = 280;
constexpr int kPlaneHeight = 150;
constexpr int kPlayButton = 220;
constexpr int kInfoButton = 100;
constexpr int kShowcaseWidth = 260;
constexpr int kShowcaseHeight = 180;
// The holder is 24 pixels larger than a showcase card both ways, so a card centred on it leaves a
// 12-pixel frame all round.
constexpr int kHolderWidth = 284;
constexpr int kHolderHeight = 204;

// The title picks its colours with `i % 6`, so that number must follow the length of this list.
const Colour kLetterColours[] = {Colour::hex(0xFF595E), Colour::hex(0xFF924C), Colour::hex(0xFFCA3A),
                                 Colour::hex(0x8AC926), Colour::hex(0x1982C4), Colour::hex(0x6A4C93)};

// "Tumble Cove" in bouncing, many-coloured letters centred on (cx, cy), at most `maxWidth`
// wide (outlines included).
void paintGameTitle(cairo_t* cr, const Typeface& font, double cx, double cy, double size, double maxWidth)
{
    const std::string title = "Tumble Cove";
    // Each letter advances by its own ink width plus a small gap; a space by most of an "n".
    const auto advances = [&](double s) {
        // The title is walked byte by byte, which works because it is plain ASCII; a multi-byte
        // letter would be cut into pieces. The space gets a step too, so steps and characters
        // share one index.
        std::vector<double> steps;
        for (char c : title) {
            steps.push_back(c == ' ' ? font.width(cr, "n", s) * 0.6 : font.width(cr, std::string(1, c), s) + s * 0.05);
        }
        return steps;
    };
    const auto span = [](const std::vector<double>& steps) {
        double sum = 0;
        for (double step : steps) {
            sum += step;
        }
        return sum;
    };
    const double outline = 0.26; // both outlines, in units of the size
    // Width grows in step with size, so the span measured at size 1 gives the largest size that
    // fits. With a span of 6 and a `maxWidth` of 710, that is 710 / 6.26, about 113, which would
    // replace a requested 118; with a span of 5 it is about 135 and the 118 stands.
    size = std::min(size, maxWidth / (span(advances(1.0)) + outline));
    // Measured again at the final size, because these steps place the letters.
    const auto steps = advances(size);
    double x = cx - span(steps) / 2;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] != ' ') {
            cairo_save(cr);
            // `x` is the letter's left edge and its step includes the gap of size * 0.05, so the
            // gap comes off before halving to find the middle of the ink. At size 100, letters
            // with an even index sit 5 pixels high and those with an odd index 5 low. The save and
            // restore around each letter keep its shift and tilt from adding up over the word.
            cairo_translate(cr, x + (steps[i] - size * 0.05) / 2, cy + (i % 2 == 0 ? -1 : 1) * size * 0.05);
            cairo_rotate(cr, (i % 3 == 0 ? -1 : 1) * 0.06);
            TextStyle style;
            style.size = size;
            style.fill = kLetterColours[i % 6];
            style.outline = kWhite;
            style.outlineWidth = size * 0.08;
            // A dark edge outside the white one.
            TextStyle shadow = style;
            shadow.fill = kInk;
            shadow.outline = kInk;
            shadow.outlineWidth = size * 0.12;
            const std::string letter(1, title[i]);
            // The dark copy goes first, or it would cover the coloured letter. At size 100 its
            // outline is 12 against the white one's 8 and it sits 4 pixels lower, so more dark
            // shows below the letter than above.
            font.draw(cr, letter, 0, size * 0.04, shadow);
            font.draw(cr, letter, 0, 0, style);
            cairo_restore(cr);
        }
        x += steps[i];
    }
}

void paintCove(cairo_t* cr, double w, double h)
{
    scenery::paintSky(cr, w, h, Colour::hex(0x6EC6FF), Colour::hex(0xD6F0FF));
    scenery::paintSun(cr, w * 0.86, h * 0.15, h * 0.07, Colour::hex(0xFFD166));
    scenery::paintCloud(cr, w * 0.16, h * 0.14, w * 0.16, kWhite);
    scenery::paintCloud(cr, w * 0.6, h * 0.1, w * 0.12, kWhite);
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
    Colour::hex(0x2EC4E6).use(cr);
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 12; ++i) {
            const double x = w * (i + 0.5 * (row % 2)) / 11;
            const double y = h * (0.55 + row * 0.06);
            // Without a new sub-path, cairo would join each arc to the end of the one before with
            // a straight line. With y pointing down, the angles 3.5 to 5.9 pass over the top of
            // the circle, so each arc is a small crest.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, w * 0.02, 3.5, 5.9);
        }
    }
    kWhite.use(cr, 0.6);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    scenery::paintHills(cr, w, h, h * 0.78, h * 0.04, 1, 1.2, Colour::hex(0xF6D8A8));
    scenery::paintHills(cr, w, h, h * 0.9, h * 0.02, 2, 0.4, Colour::hex(0xEFC98F));
    // A palm on the left and rocks on the right frame the title.
    cairo_move_to(cr, w * 0.07, h * 0.86);
    // The outline climbs the left side, crosses the top and comes down the right, tapering from
    // 0.03 of the width at the foot to 0.015 at the top.
    cairo_curve_to(cr, w * 0.08, h * 0.7, w * 0.1, h * 0.55, w * 0.13, h * 0.42);
    cairo_line_to(cr, w * 0.145, h * 0.43);
    cairo_curve_to(cr, w * 0.12, h * 0.56, w * 0.105, h * 0.7, w * 0.1, h * 0.86);
    cairo_close_path(cr);
    Colour::hex(0x9C6644).use(cr);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // The angles run from -2.8 to -0.32 in steps of 0.62, with the middle leaf at -1.56,
        // almost straight up, so the leaves fan out over the trunk's top.
        const double a = -2.8 + i * 0.62;
        traceEllipse(cr, w * 0.137 + std::cos(a) * w * 0.06, h * 0.42 + std::sin(a) * h * 0.05 + h * 0.03,
                     w * 0.065, h * 0.028);
    }
    Colour::hex(0x2D9C4A).use(cr);
    cairo_fill(cr);
    traceEllipse(cr, w * 0.93, h * 0.84, w * 0.08, h * 0.06);
    traceEllipse(cr, w * 0.86, h * 0.87, w * 0.05, h * 0.04);
    Colour::hex(0x9A8C98).use(cr);
    cairo_fill(cr);
}

void drawSplash(AssetSink& sink, const Typeface& font)
{
    Canvas canvas(kBackgroundWidth, kBackgroundHeight, true);
    cairo_t* cr = canvas.cr();
    scenery::paintSky(cr, kBackgroundWidth, kBackgroundHeight, Colour::hex(0x7FDBFF), Colour::hex(0xFFF3C4));
    scenery::paintHills(cr, kBackgroundWidth, kBackgroundHeight, kBackgroundHeight * 0.8, 18, 1.5, 0.3,
                        Colour::hex(0x8AC926));
    paintGameTitle(cr, font, kBackgroundWidth / 2.0, kBackgroundHeight * 0.45, 120, 900);
    TextStyle tagline;
    const std::string line = words::text("bg_splash.tagline");
    tagline.size = font.fit(cr, line, 900, 50, 34);
    tagline.fill = kInk;
    font.draw(cr, line, kBackgroundWidth / 2.0, kBackgroundHeight * 0.62, tagline);
    sink.savePng("mainMenu/bg_splash.png", canvas);
}

void drawBackground(AssetSink& sink)
{
    Canvas canvas(kBackgroundWidth, kBackgroundHeight, true);
    paintCove(canvas.cr(), kBackgroundWidth, kBackgroundHeight);
    sink.savePng("mainMenu/bg_mainMenu.png", canvas);
}

void drawTitle(AssetSink& sink, const Typeface& font)
{
    Canvas canvas(kTitleWidth, kTitleHeight);
    paintGameTitle(canvas.cr(), font, kTitleWidth / 2.0, kTitleHeight / 2.0, 118, kTitleWidth - 10);
    sink.savePng("mainMenu/title.png", canvas);
}

void drawPlane(AssetSink& sink)
{
    Canvas canvas(kPlaneWidth, kPlaneHeight);
    cairo_t* cr = canvas.cr();
    const Colour body = Colour::hex(0xFF595E);
    const Colour wing = Colour::hex(0xFFCA3A);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Outlines and fills whatever path is current, so the shape must be traced just before the
    // call. The stroke is centred on the path and the fill then covers its inner half, leaving
    // about 2.5 of the 5 pixels as a rim. The stroke must preserve the path for the fill, which
    // then clears it for the next shape.
    auto fillWithRim = [cr](Colour colour) {
        colour.darker(0.4).use(cr);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        colour.use(cr);
        cairo_fill(cr);
    };
    // Tail fin, far wing, body, near wing, propeller.
    cairo_move_to(cr, 30, 70);
    cairo_line_to(cr, 18, 22);
    cairo_line_to(cr, 52, 22);
    cairo_line_to(cr, 80, 70);
    cairo_close_path(cr);
    fillWithRim(wing);
    traceEllipse(cr, 130, 78, 102, 34);
    fillWithRim(body);
    for (int i = 0; i < 3; ++i) {
        traceEllipse(cr, 118 + i * 34, 68, 11, 11);
    }
    Colour::hex(0xCAF0F8).use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 100, 84);
    cairo_line_to(cr, 170, 84);
    cairo_line_to(cr, 150, 136);
    cairo_line_to(cr, 110, 136);
    cairo_close_path(cr);
    fillWithRim(wing);
    // The body's nose ends at x = 130 + 102 = 232, so the hub, from 224 to 248, overlaps it. The
    // blade spans y = 34 to 122, which centres it on the hub at 78.
    traceEllipse(cr, 236, 78, 12, 12);
    fillWithRim(Colour::hex(0x8D99AE));
    traceRoundedRect(cr, 244, 34, 12, 88, 6);
    fillWithRim(Colour::hex(0xADB5BD));
    sink.savePng("mainMenu/plane.png", canvas);
}

void drawButtons(AssetSink& sink)
{
    Canvas playButton(kPlayButton, kPlayButton);
    widgets::paintRoundButton(playButton.cr(), kPlayButton, Colour::hex(0x43AA8B), widgets::play);
    sink.savePng("mainMenu/bn_play.png", playButton);
    Canvas infoButton(kInfoButton, kInfoButton);
    widgets::paintRoundButton(infoButton.cr(), kInfoButton, Colour::hex(0x577590), widgets::info);
    sink.savePng("mainMenu/bn_info.png", infoButton);
}

void drawHolder(AssetSink& sink)
{
    Canvas canvas(kHolderWidth, kHolderHeight);
    widgets::paintPanel(canvas.cr(), kHolderWidth, kHolderHeight, 26, Colour::hex(0xFFD166), Colour::hex(0xC98B2B),
                        6);
    sink.savePng("mainMenu/holder.png", canvas);
}

void drawShowcase(AssetSink& sink, const Typeface& font, int number)
{
    // Cards are numbered from 1 in their file names, but the app rows count from 0.
    const int row = number - 1;
    Canvas canvas(kShowcaseWidth, kShowcaseHeight);
    cairo_t* cr = canvas.cr();
    const Colour colour = Colour::hex(words::app(row).colour);
    widgets::paintPanel(cr, kShowcaseWidth, kShowcaseHeight, 20, colour.lighter(0.8), colour.darker(0.2), 5);
    paintAppIcon(cr, font, row, 16, 44, 92);
    const std::string more = words::text("appShowcase.heading");
    TextStyle heading;
    heading.fill = kWhite;
    heading.outline = colour.darker(0.4);
    heading.outlineWidth = 3;
    traceRoundedRect(cr, 12, 8, kShowcaseWidth - 24, 30, 15);
    colour.use(cr);
    cairo_fill(cr);
    // The bar is 236 wide and the text may take 216 of it, leaving 10 pixels at each rounded end.
    heading.size = font.fit(cr, more, kShowcaseWidth - 44, 26, 24);
    font.draw(cr, more, kShowcaseWidth / 2.0, 23, heading);
    TextStyle name;
    name.fill = kInk;
    const std::string title = words::app(row).title;
    const auto lines = font.wrap(cr, title, 26, 124);
    // The wrap at size 26 only tells whether the title needs more than one line. If it does, the
    // size drops to 22; if not, the title is fitted to the width. The lines are then wrapped again
    // at the chosen size, since the breaks can fall elsewhere. The column is 124 wide around x =
    // 186, from 124 to 248, clear of the icon that ends at 108.
    name.size = lines.size() > 1 ? 22 : font.fit(cr, title, 124, 30, 26);
    font.drawLines(cr, font.wrap(cr, title, name.size, 124), 186, 90, name.size * 1.15, name);
    sink.savePng("mainMenu/appShowcase/appShowcase_" + std::to_string(number) + ".png", canvas);
}

} // namespace

void drawMenu(AssetSink& sink, const Typeface& font)
{
    drawSplash(sink, font);
    drawBackground(sink);
    drawTitle(sink, font);
    drawPlane(sink);
    drawButtons(sink);
    drawHolder(sink);
    for (int n = 1; n <= words::kAppCount; ++n) {
        drawShowcase(sink, font, n);
    }
}
