/*
 * Paints the pictures of the parents' area and hands each one to the AssetSink as a PNG under a
 * fixed name. drawParentsArea is the only entry point: it makes a background and a pair of buttons
 * for each focus area, then the corner and store buttons, the rating dialog and the list of apps.
 * The draw functions share no state; each creates its canvases, paints them from back to front and
 * saves them when finished. Wording comes mostly from words, while panels, pills and symbols come
 * largely from widgets. The file names carry area, row and state numbers, so they must stay in
 * step with whatever loads the pictures.
 */
#include "ParentsArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Dice.h"
#include "Scenery.h"
#include "Shapes.h"
#include "Typeface.h"
#include "Widgets.h"
#include "Words.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sizes of the finished pictures in pixels. Offsets and text widths below are chosen for these
// values, so a new size calls for a look at the matching draw function.
constexpr int kAreaButton = 130;
constexpr int kCornerWidth = 200;
constexpr int kCornerHeight = 70;
constexpr int kStoreWidth = 150;
constexpr int kStoreHeight = 50;
constexpr int kRowWidth = 700;
constexpr int kRowHeight = 140;
constexpr int kRateWidth = 520;
constexpr int kRateHeight = 400;
constexpr int kRateHeadingWidth = 480;
constexpr int kRateHeadingHeight = 90;
constexpr int kAnswerWidth = 380;
constexpr int kAnswerHeight = 84;

// Spots are spread over a gradient, with centres anywhere on the picture, so those near an edge
// are cut off by it. Each caller passes its own seed, which gives each background its own
// arrangement.
void paintSoftPattern(cairo_t* cr, double w, double h, Colour top, Colour bottom, std::uint64_t seed)
{
    scenery::paintSky(cr, w, h, top, bottom);
    Dice dice(seed);
    for (int i = 0; i < 30; ++i) {
        // Drawn once and kept, because the spot needs the same value for both radii to be a
        // circle.
        const double r = dice.between(10, 40);
        traceEllipse(cr, dice.between(0, w), dice.between(0, h), r, r);
        // Each spot is filled separately, so overlaps add up: at 0.3 each, two spots cover 51
        // percent of the sky beneath them.
        kWhite.use(cr, 0.3);
        cairo_fill(cr);
    }
}

// Symbols of the six focus areas, drawn in `ink` centred on (cx, cy), about `size` across.
void paintAreaSymbol(cairo_t* cr, int area, double cx, double cy, double size, Colour ink)
{
    // Half the size, so that the factors below read as fractions of the distance from the centre
    // to the edge.
    const double s = size / 2;
    // The matching restore at the end gives the caller back its colour, line width, caps and
    // joins.
    cairo_save(cr);
    ink.use(cr);
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (area) {
    case 1: // a smile
        // cairo_arc joins its start to the current point with a straight line if there is one.
        // Opening a new sub-path prevents that stray line, here and before the arcs below.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.8, 0, 2 * kPi);
        cairo_stroke(cr);
        traceEllipse(cr, cx - s * 0.3, cy - s * 0.2, s * 0.1, s * 0.14);
        traceEllipse(cr, cx + s * 0.3, cy - s * 0.2, s * 0.1, s * 0.14);
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        // With y growing downwards, the angles run clockwise on screen, so 0.2 to 0.8 pi (36 to
        // 144 degrees) is the lower part of the circle and makes the mouth smile.
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.45, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cr);
        break;
    case 2: // a speech bubble
        // The bubble and its tail are traced into one path and stroked together.
        traceRoundedRect(cr, cx - s * 0.8, cy - s * 0.65, s * 1.6, s * 1.0, s * 0.3);
        cairo_move_to(cr, cx - s * 0.35, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.55, cy + s * 0.75);
        cairo_line_to(cr, cx, cy + s * 0.3);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            traceEllipse(cr, cx + i * s * 0.4, cy - s * 0.15, s * 0.1, s * 0.1);
        }
        cairo_fill(cr);
        break;
    case 3: // a light bulb
        cairo_new_sub_path(cr);
        // Runs 270 degrees from the lower left over the top to the lower right and leaves the
        // bottom open. The next lines draw the neck, and closing the path returns to the start of
        // the arc.
        cairo_arc(cr, cx, cy - s * 0.2, s * 0.5, 0.75 * kPi, 2.25 * kPi);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.45);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.45);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 0.18, cy + s * 0.65);
        cairo_line_to(cr, cx + s * 0.18, cy + s * 0.65);
        cairo_stroke(cr);
        break;
    case 4: // a hand
        traceRoundedRect(cr, cx - s * 0.45, cy - s * 0.1, s * 0.9, s * 0.8, s * 0.25);
        for (int i = 0; i < 4; ++i) {
            // Fingers are 0.19 s wide and start every 0.235 s, which leaves narrow gaps. The
            // fourth ends at 0.445 s right of the centre, just inside the palm's edge at 0.45 s.
            // Their lower ends reach into the palm, so hand and fingers fill as one shape.
            traceRoundedRect(cr, cx - s * 0.45 + i * s * 0.235, cy - s * 0.75, s * 0.19, s * 0.8, s * 0.095);
        }
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx - s * 0.55, cy + s * 0.15);
        cairo_rotate(cr, -0.6);
        traceRoundedRect(cr, -s * 0.12, -s * 0.4, s * 0.24, s * 0.55, s * 0.12);
        // The path stays as traced when the state is restored, because cairo does not keep it in
        // the saved state. The thumb is therefore filled where it was turned.
        cairo_restore(cr);
        cairo_fill(cr);
        break;
    case 5: // a target
        for (int ring = 3; ring >= 1; --ring) {
            cairo_new_sub_path(cr);
            // Radii of 0.81, 0.54 and 0.27 s, collected in one path and stroked once.
            cairo_arc(cr, cx, cy, s * 0.27 * ring, 0, 2 * kPi);
        }
        cairo_stroke(cr);
        traceEllipse(cr, cx, cy, s * 0.1, s * 0.1);
        cairo_fill(cr);
        break;
    // Takes area 6 and any other number without a case of its own.
    default: // a star on the move
        widgets::traceStar(cr, cx + s * 0.15, cy, s * 0.6);
        cairo_fill(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx - s * 0.85, cy + i * s * 0.3);
            cairo_line_to(cr, cx - s * 0.5, cy + i * s * 0.3);
        }
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

// The attribution the pictures' licence asks for, in small print at the foot of the
// parents' area's text card.
void paintArtCredit(cairo_t* cr, const Typeface& font, double cx, double cy, double width)
{
    TextStyle credit;
    credit.size = font.fit(cr, words::artCredit(), width, 18, 15);
    credit.fill = kInk.lighter(0.25);
    font.draw(cr, words::artCredit(), cx, cy, credit);
}

void drawFocusBackground(AssetSink& sink, const Typeface& font, int area)
{
    const double w = kBackgroundWidth;
    const double h = kBackgroundHeight;
    const words::FocusArea& info = words::focusArea(area);
    const Colour colour = Colour::hex(info.colour);
    Canvas canvas(kBackgroundWidth, kBackgroundHeight, true);
    cairo_t* cr = canvas.cr();
    // The area number goes into the seed (501 for area 1), so the areas do not share one
    // arrangement of spots.
    paintSoftPattern(cr, w, h, colour.lighter(0.55), colour.lighter(0.85), 500 + static_cast<std::uint64_t>(area));
    // The text card sits inside the ring of six buttons.
    const double cardW = 540, cardH = 320;
    const double cx = w / 2, cy = h / 2;
    // A faint shadow of the card's own size, 6 pixels lower. It has to come before the panel,
    // which covers all but its lower edge.
    traceRoundedRect(cr, cx - cardW / 2, cy - cardH / 2 + 6, cardW, cardH, 34);
    Colour{0, 0, 0}.use(cr, 0.12);
    cairo_fill(cr);
    cairo_save(cr);
    // paintPanel takes a size but no position, so the origin is moved to the card's corner and put
    // back afterwards for the centred text.
    cairo_translate(cr, cx - cardW / 2, cy - cardH / 2);
    widgets::paintPanel(cr, cardW, cardH, 34, kWhite, colour, 6);
    cairo_restore(cr);
    paintAreaSymbol(cr, area, cx, cy - 100, 70, colour);
    TextStyle title;
    const std::string heading = words::focusTitle(area);
    title.size = font.fit(cr, heading, cardW - 60, 50, 42);
    title.fill = colour.darker(0.2);
    font.draw(cr, heading, cx, cy - 30, title);
    // The sentence has three lines between the title and the credit: a longer one is set
    // smaller until it fits in three, so that no line runs into the credit.
    TextStyle sentence;
    sentence.fill = kInk;
    constexpr int kSentenceLines = 3;
    std::vector<std::string> lines;
    // Tries 26, 25 and so on down to 17 and stops at the first size that gives three lines or
    // fewer, so short sentences keep the largest size.
    for (sentence.size = 26; sentence.size > 16; sentence.size -= 1) {
        lines = font.wrap(cr, words::focusSentence(area), sentence.size, cardW - 70);
        if (lines.size() <= kSentenceLines) {
            break;
        }
    }
    const std::string name = "0_moreSection/bgs/bg_focusArea_" + std::to_string(area) + ".png";
    // The number of lines alone does not prove a fit, since a single long word can be wider than
    // the card; the widest line is measured too.
    if (lines.size() > kSentenceLines || font.widest(cr, lines, sentence.size) > cardW - 70) {
        sink.fail(name + ": the sentence does not fit the card in " + std::to_string(kSentenceLines) + " lines");
    }
    font.drawLines(cr, lines, cx, cy + 70, sentence.size * 34 / 26, sentence);
    paintArtCredit(cr, font, cx, cy + cardH / 2 - 20, cardW - 60);
    sink.savePng(name, canvas);
}

void drawFocusButtons(AssetSink& sink, int area)
{
    const Colour colour = Colour::hex(words::focusArea(area).colour);
    // State 0 is a white face with rim and symbol in the area's colour; state 1 swaps the two
    // colours. The state also ends the file name.
    for (int selected = 0; selected < 2; ++selected) {
        Canvas canvas(kAreaButton, kAreaButton);
        cairo_t* cr = canvas.cr();
        const double c = kAreaButton / 2.0;
        // The shadow disc is 3 pixels lower than the button. With c = 65 and a radius of 61 it
        // ends at y = 129, just inside the 130 pixel canvas; a larger offset would be cut off.
        traceEllipse(cr, c, c + 3, c - 4, c - 4);
        Colour{0, 0, 0}.use(cr, 0.18);
        cairo_fill(cr);
        traceEllipse(cr, c, c, c - 4, c - 4);
        (selected == 1 ? kWhite : colour).use(cr);
        cairo_fill(cr);
        // The smaller disc leaves the first one visible as a rim, 6 pixels wide normally and 8
        // when selected.
        traceEllipse(cr, c, c, c - (selected == 1 ? 12 : 10), c - (selected == 1 ? 12 : 10));
        (selected == 1 ? colour : kWhite).use(cr);
        cairo_fill(cr);
        paintAreaSymbol(cr, area, c, c, kAreaButton * 0.5, selected == 1 ? kWhite : colour);
        sink.savePng("0_moreSection/buttons/bn_focusArea_" + std::to_string(area) + "_" + std::to_string(selected) +
                         ".png",
                     canvas);
    }
}

void drawCornerButtons(AssetSink& sink, const Typeface& font)
{
    struct Pill {
        const char* name;
        const char* label;
        Colour colour;
        widgets::Symbol symbol;
    };
    // The labels are held as plain pointers, so the text behind them has to last until the loop
    // below is done.
    const Pill pills[] = {
        {"0_moreSection/buttons/bn_privacy.png", words::text("bn_privacy"), Colour::hex(0x577590), widgets::lock},
        {"0_moreSection/buttons/bn_more.png", words::text("bn_more"), Colour::hex(0x00A5F9), widgets::star},
        {"0_moreSection/buttons/bn_info.png", words::text("bn_info"), Colour::hex(0x9966FF), widgets::info},
    };
    for (const Pill& pill : pills) {
        Canvas canvas(kCornerWidth, kCornerHeight);
        widgets::paintPill(canvas.cr(), font, kCornerWidth, kCornerHeight, pill.colour, pill.label, pill.symbol);
        sink.savePng(pill.name, canvas);
    }
    Canvas close(kCloseButton, kCloseButton);
    widgets::paintRoundButton(close.cr(), kCloseButton, Colour::hex(0xE63946), widgets::cross);
    sink.savePng("0_moreSection/buttons/bn_close.png", close);
}

void drawStoreButtons(AssetSink& sink, const Typeface& font)
{
    struct Pill {
        const char* name;
        const char* label;
        Colour colour;
    };
    // Store names are written out here, while the coming-soon label is taken from words. The two
    // coming-soon pictures look alike and differ only in file name.
    const Pill pills[] = {
        {"0_moreSection/buttons/bn_googlePlay.png", "Google Play", Colour::hex(0x1B1B1F)},
        {"0_moreSection/buttons/bn_amazon.png", "Amazon", Colour::hex(0x232F3E)},
        {"0_moreSection/buttons/bn_appStore.png", "App Store", Colour::hex(0x0A0A0A)},
        {"0_moreSection/buttons/bn_comingsoonWren.png", words::text("bn_comingsoon"), Colour::hex(0xFB8500)},
        {"0_moreSection/buttons/bn_comingsoonTessel.png", words::text("bn_comingsoon"), Colour::hex(0xFB8500)},
    };
    for (const Pill& pill : pills) {
        Canvas canvas(kStoreWidth, kStoreHeight);
        widgets::paintPill(canvas.cr(), font, kStoreWidth, kStoreHeight, pill.colour, pill.label);
        sink.savePng(pill.name, canvas);
    }
}

void drawRateUs(AssetSink& sink, const Typeface& font)
{
    Canvas base(kRateWidth, kRateHeight);
    widgets::paintPanel(base.cr(), kRateWidth, kRateHeight, 36, Colour::hex(0xFFF8E7), Colour::hex(0xF4A261), 8);
    sink.savePng("0_moreSection/rateUs/rateus_base.png", base);

    Canvas heading(kRateHeadingWidth, kRateHeadingHeight);
    cairo_t* cr = heading.cr();
    traceRoundedRect(cr, 4, 8, kRateHeadingWidth - 8, kRateHeadingHeight - 16, 30);
    Colour::hex(0xF4A261).use(cr);
    cairo_fill(cr);
    const std::string question = words::text("rateus_text");
    TextStyle style;
    style.size = font.fit(cr, question, kRateHeadingWidth - 60, 40, 36);
    // The outline is a darker shade of the banner's own colour, so the letters stand out without
    // bringing in another hue.
    style.outline = Colour::hex(0xF4A261).darker(0.45);
    style.outlineWidth = 3;
    font.draw(cr, question, kRateHeadingWidth / 2.0, kRateHeadingHeight / 2.0, style);
    sink.savePng("0_moreSection/rateUs/rateus_text.png", heading);

    // The game letters the answers itself from 0.2 of the width onwards; the symbol sits
    // in the part to the left of that.
    struct Answer {
        const char* stem;
        Colour colour;
        widgets::Symbol symbol;
    };
    const Answer answers[] = {{"bn_rateus", Colour::hex(0xF77F00), widgets::star},
                              {"bn_later", Colour::hex(0x3A86FF), widgets::clock},
                              {"bn_never", Colour::hex(0x8D99AE), widgets::cross}};
    for (const Answer& answer : answers) {
        // Pressed state 0 or 1 becomes suffix 1 or 2 in the file name, unlike the focus buttons,
        // whose suffixes start at 0.
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas canvas(kAnswerWidth, kAnswerHeight);
            // Named apart from `cr`, which still points to the heading's canvas, already saved
            // above.
            cairo_t* c = canvas.cr();
            const Colour face = pressed == 1 ? answer.colour.darker(0.2) : answer.colour;
            traceRoundedRect(c, 2, 2, kAnswerWidth - 4, kAnswerHeight - 4, 24);
            face.darker(0.35).use(c);
            cairo_fill(c);
            // The darker shape beneath reaches down to y = 82. The normal face ends at 76 and
            // leaves a thick lower edge; the pressed one is 4 pixels taller, ends at 80 and looks
            // pushed in.
            traceRoundedRect(c, 6, 6, kAnswerWidth - 12, kAnswerHeight - 14 + (pressed == 1 ? 4 : 0), 20);
            face.use(c);
            cairo_fill(c);
            // The disc is centred at x = 41.8 with radius 30, so it ends at 71.8, short of x = 76,
            // where the lettering begins.
            traceEllipse(c, kAnswerWidth * 0.11, kAnswerHeight / 2.0, 30, 30);
            face.darker(0.25).use(c);
            cairo_fill(c);
            answer.symbol(c, kAnswerWidth * 0.11, kAnswerHeight / 2.0, 52);
            sink.savePng("0_moreSection/rateUs/" + std::string(answer.stem) + "_" + std::to_string(pressed + 1) +
                             ".png",
                         canvas);
        }
    }
}

void drawMoreApps(AssetSink& sink, const Typeface& font)
{
    Canvas background(kBackgroundWidth, kBackgroundHeight, true);
    paintSoftPattern(background.cr(), kBackgroundWidth, kBackgroundHeight, Colour::hex(0x8EC5FC),
                     Colour::hex(0xE0C3FC), 77);
    sink.savePng("0_moreSection/bgs/bg_moreApps.png", background);
    // Rows are shown at scale 1.2; the store buttons go on their lower right, so the text
    // keeps to the upper left.
    for (int row = 0; row < words::kAppCount; ++row) {
        const words::App& app = words::app(row);
        const Colour colour = Colour::hex(app.colour);
        Canvas canvas(kRowWidth, kRowHeight);
        cairo_t* cr = canvas.cr();
        widgets::paintPanel(cr, kRowWidth, kRowHeight, 24, kWhite, colour, 5);
        traceRoundedRect(cr, 5, 5, 140, kRowHeight - 10, 20);
        colour.lighter(0.75).use(cr);
        cairo_fill(cr);
        // The 110 pixel icon sits in the middle of the tinted tile: the tile spans x = 5 to 145
        // and the icon 20 to 130, with 15 pixels free above and below.
        paintAppIcon(cr, font, row, 20, 15, 110);
        TextStyle title;
        title.size = font.fit(cr, app.title, 420, 36, 34);
        title.fill = colour.darker(0.25);
        const double titleWidth = font.width(cr, app.title, title.size);
        // draw centres text on the given x, so half the measured width is added to make it start
        // at 165. A title 300 wide is drawn at x = 315. The tagline below is aligned in the same
        // way.
        font.draw(cr, app.title, 165 + titleWidth / 2, 30, title);
        const std::string line = words::tagline(row);
        TextStyle tagline;
        tagline.size = font.fit(cr, line, 360, 20, 18);
        tagline.fill = kInk;
        font.draw(cr, line, 165 + font.width(cr, line, tagline.size) / 2, 58, tagline);
        sink.savePng("0_moreSection/apps/ma_" + std::to_string(row + 1) + ".png", canvas);
    }
}

} // namespace

void drawParentsArea(AssetSink& sink, const Typeface& font)
{
    // Focus areas are numbered from 1, and the number is used unchanged in the file names and in
    // the choice of symbol.
    for (int area = 1; area <= words::kFocusAreaCount; ++area) {
        drawFocusBackground(sink, font, area);
        drawFocusButtons(sink, area);
    }
    drawCornerButtons(sink, font);
    drawStoreButtons(sink, font);
    drawRateUs(sink, font);
    drawMoreApps(sink, font);
}
