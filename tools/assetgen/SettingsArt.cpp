#include "SettingsArt.h"

#include <cmath>

#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Colour.h"
#include "Dice.h"
#include "Scenery.h"
#include "Shapes.h"
#include "Widgets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The card is a page of its own: a full-screen picture with the card drawn in its middle,
// which holds five rows (music, sounds, keeping the child in the game, showing the word, the
// language) under a heading. One picture behind the card keeps the page to few draw calls.
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 70;
constexpr int kPanelWidth = 800;
constexpr int kPanelHeight = 580;
constexpr int kRowWidth = 740;
constexpr int kRowHeight = 96;
constexpr int kSwitchWidth = 156;
constexpr int kSwitchHeight = 66;
constexpr int kSymbolSize = 72;
// The list of languages: two columns of five names on the card.
constexpr int kChoiceWidth = 350;
constexpr int kChoiceHeight = 72;

const Colour kTeal = Colour::hex(0x2A9D8F);
const Colour kOn = Colour::hex(0x2BA84A);
const Colour kOff = Colour::hex(0x8D99AE);

// A cog: teeth round a ring, in white.
void gear(cairo_t* cr, double cx, double cy, double size)
{
    const double outer = size * 0.5;
    const double inner = outer * 0.72;
    constexpr int kTeeth = 8;
    cairo_new_sub_path(cr);
    for (int k = 0; k < kTeeth * 4; ++k) {
        const double angle = k * 2 * kPi / (kTeeth * 4);
        const double r = (k % 4 == 0 || k % 4 == 1) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
    kWhite.use(cr);
    cairo_fill(cr);
    traceEllipse(cr, cx, cy, outer * 0.3, outer * 0.3);
    kTeal.use(cr);
    cairo_fill(cr);
}

// Two notes on a beam.
void musicNote(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    traceEllipse(cr, cx - s * 0.45, cy + s * 0.45, s * 0.22, s * 0.17);
    traceEllipse(cr, cx + s * 0.35, cy + s * 0.3, s * 0.22, s * 0.17);
    kWhite.use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.25, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.55, cy + s * 0.3);
    widgets::strokeWhite(cr, size * 0.08);
}

// A loudspeaker with two waves.
void speaker(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_move_to(cr, cx - s * 0.7, cy - s * 0.22);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.22);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.55);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.22);
    cairo_line_to(cr, cx - s * 0.7, cy + s * 0.22);
    cairo_close_path(cr);
    kWhite.use(cr);
    cairo_fill(cr);
    for (int wave = 1; wave <= 2; ++wave) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - s * 0.05, cy, s * 0.3 * wave, -kPi / 4, kPi / 4);
        widgets::strokeWhite(cr, size * 0.07);
    }
}

// A speech bubble with lines of writing in it.
void writtenWord(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    traceRoundedRect(cr, cx - s * 0.8, cy - s * 0.6, s * 1.6, s * 1.05, s * 0.25);
    cairo_move_to(cr, cx - s * 0.35, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.4);
    widgets::strokeWhite(cr, size * 0.07);
    for (int line = 0; line < 2; ++line) {
        const double y = cy - s * 0.28 + line * s * 0.38;
        cairo_move_to(cr, cx - s * 0.5, y);
        cairo_line_to(cr, cx + (line == 0 ? s * 0.5 : s * 0.2), y);
        widgets::strokeWhite(cr, size * 0.08);
    }
}

// A globe: its outline, a meridian and two parallels.
void globe(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size * 0.42;
    traceEllipse(cr, cx, cy, r, r);
    widgets::strokeWhite(cr, size * 0.07);
    traceEllipse(cr, cx, cy, r * 0.42, r);
    widgets::strokeWhite(cr, size * 0.06);
    for (const double y : {-0.45, 0.45}) {
        const double half = r * std::sqrt(1 - y * y);
        cairo_move_to(cr, cx - half, cy + y * r);
        cairo_line_to(cr, cx + half, cy + y * r);
        widgets::strokeWhite(cr, size * 0.06);
    }
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    widgets::strokeWhite(cr, size * 0.06);
}

// One language of the list, and the one in use (filled with the heading's teal; the game
// writes its name in white there, in ink on the others).
void drawLanguageChoices(AssetSink& sink)
{
    for (bool chosen : {false, true}) {
        Canvas canvas(kChoiceWidth, kChoiceHeight);
        widgets::paintPanel(canvas.cr(), kChoiceWidth, kChoiceHeight, 20, chosen ? kTeal : Colour::hex(0xEEF6F5),
                            chosen ? kTeal.darker(0.3) : kTeal.lighter(0.55), 3);
        sink.savePng(chosen ? "0_moreSection/settings/language_chosen.png" : "0_moreSection/settings/language_choice.png",
                     canvas);
    }
}

void drawButton(AssetSink& sink)
{
    Canvas canvas(kButtonWidth, kButtonHeight);
    cairo_t* cr = canvas.cr();
    const double h = kButtonHeight;
    traceRoundedRect(cr, 1, 1, kButtonWidth - 2, h - 2, h / 2);
    kTeal.darker(0.35).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 4, 4, kButtonWidth - 8, h - 8, h / 2 - 3);
    kTeal.use(cr);
    cairo_fill(cr);
    gear(cr, h * 0.55, h / 2, h * 0.55);
    sink.savePng("0_moreSection/settings/bn_settings.png", canvas);
}

void drawPageAndRow(AssetSink& sink)
{
    const double w = kBackgroundWidth;
    const double h = kBackgroundHeight;
    Canvas page(kBackgroundWidth, kBackgroundHeight, true);
    cairo_t* pc = page.cr();
    scenery::paintSky(pc, w, h, kTeal.lighter(0.6), kTeal.lighter(0.88));
    Dice dice(919);
    for (int i = 0; i < 30; ++i) {
        const double r = dice.between(10, 40);
        traceEllipse(pc, dice.between(0, w), dice.between(0, h), r, r);
        kWhite.use(pc, 0.3);
        cairo_fill(pc);
    }
    const double left = (w - kPanelWidth) / 2;
    const double top = (h - kPanelHeight) / 2;
    traceRoundedRect(pc, left, top + 6, kPanelWidth, kPanelHeight, 36);
    Colour{0, 0, 0}.use(pc, 0.12);
    cairo_fill(pc);
    cairo_save(pc);
    cairo_translate(pc, left, top);
    widgets::paintPanel(pc, kPanelWidth, kPanelHeight, 36, kWhite, kTeal, 8);
    cairo_restore(pc);
    sink.savePng("0_moreSection/settings/settings_page.png", page);

    Canvas row(kRowWidth, kRowHeight);
    cairo_t* cr = row.cr();
    widgets::paintPanel(cr, kRowWidth, kRowHeight, 24, Colour::hex(0xEEF6F5), kTeal.lighter(0.55), 3);
    sink.savePng("0_moreSection/settings/settings_row.png", row);
}

// The switch: a track with its knob at the right (on, green) or the left (off, grey); the
// game writes "On" or "Off" in the free part of the track.
void drawSwitches(AssetSink& sink)
{
    for (bool on : {true, false}) {
        Canvas canvas(kSwitchWidth, kSwitchHeight);
        cairo_t* cr = canvas.cr();
        const double h = kSwitchHeight;
        const Colour track = on ? kOn : kOff;
        traceRoundedRect(cr, 1, 1, kSwitchWidth - 2, h - 2, h / 2);
        track.darker(0.3).use(cr);
        cairo_fill(cr);
        traceRoundedRect(cr, 4, 4, kSwitchWidth - 8, h - 8, h / 2 - 3);
        track.use(cr);
        cairo_fill(cr);
        const double knobX = on ? kSwitchWidth - h / 2 : h / 2;
        traceEllipse(cr, knobX, h / 2 + 2, h / 2 - 8, h / 2 - 8);
        Colour{0, 0, 0}.use(cr, 0.2);
        cairo_fill(cr);
        traceEllipse(cr, knobX, h / 2, h / 2 - 8, h / 2 - 8);
        kWhite.use(cr);
        cairo_fill(cr);
        sink.savePng(on ? "0_moreSection/settings/switch_on.png" : "0_moreSection/settings/switch_off.png", canvas);
    }
}

void drawSymbols(AssetSink& sink)
{
    struct Entry {
        const char* name;
        Colour colour;
        widgets::Symbol symbol;
    };
    const Entry entries[] = {
        {"0_moreSection/settings/symbol_music.png", Colour::hex(0x9966FF), musicNote},
        {"0_moreSection/settings/symbol_sounds.png", Colour::hex(0xF77F00), speaker},
        {"0_moreSection/settings/symbol_keepInGame.png", Colour::hex(0x3A86FF), widgets::lock},
        {"0_moreSection/settings/symbol_showWord.png", Colour::hex(0xE63946), writtenWord},
        {"0_moreSection/settings/symbol_language.png", Colour::hex(0x2A9D8F), globe},
    };
    for (const Entry& entry : entries) {
        Canvas canvas(kSymbolSize, kSymbolSize);
        cairo_t* cr = canvas.cr();
        const double c = kSymbolSize / 2.0;
        traceEllipse(cr, c, c, c - 2, c - 2);
        entry.colour.use(cr);
        cairo_fill(cr);
        entry.symbol(cr, c, c, kSymbolSize * 0.62);
        sink.savePng(entry.name, canvas);
    }
}

} // namespace

void drawSettingsCard(AssetSink& sink)
{
    drawButton(sink);
    drawPageAndRow(sink);
    drawSwitches(sink);
    drawSymbols(sink);
    drawLanguageChoices(sink);
}
