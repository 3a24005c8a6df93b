/*
 * Draws the art under common/: the box for the waiting piece, the trail star, the four round
 * buttons and three burst animations. drawCommon runs the drawers in turn; each picture gets a
 * canvas of its own that is handed to the sink. A burst is a function of time, which drawBlast
 * calls once per frame to fill a sheet before it writes the matching atlas. cairo_fill and
 * cairo_stroke clear the current path, so a shape that is both filled and outlined uses a
 * _preserve call or is traced again.
 */
#include "CommonArt.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Dice.h"
#include "Shapes.h"
#include "Widgets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const Colour kWood = Colour::hex(0xC98B4F);

// Layers go from back to front. The shadow ends 2 pixels further right and 4 further down than the
// dark body, and the wooden face is inset by 6 pixels on each side of that body, which leaves it
// showing as a rim.
void drawBox(AssetSink& sink)
{
    Canvas canvas(kBoxWidth, kBoxHeight);
    cairo_t* cr = canvas.cr();
    const double w = kBoxWidth;
    const double h = kBoxHeight;
    traceRoundedRect(cr, 4, 8, w - 8, h - 12, 26);
    Colour{0, 0, 0}.use(cr, 0.2);
    cairo_fill(cr);
    traceRoundedRect(cr, 2, 2, w - 8, h - 10, 26);
    kWood.darker(0.35).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 8, 8, w - 20, h - 22, 20);
    kWood.use(cr);
    cairo_fill(cr);
    // Planks.
    for (int i = 1; i < 4; ++i) {
        // Three seams at the quarters of the 198-pixel face, the first centred on 8 + 49.5 = 57.5;
        // the 1.5 is half a seam's thickness. They gather in one path and are filled together.
        cairo_rectangle(cr, 10, 8 + (h - 22) * i / 4.0 - 1.5, w - 24, 3);
    }
    kWood.darker(0.18).use(cr);
    cairo_fill(cr);
    // The soft well the waiting piece sits in.
    traceRoundedRect(cr, 24, 22, w - 52, h - 52, 16);
    Colour::hex(0xFFF4DC).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 24, 22, w - 52, h - 52, 16);
    kWood.darker(0.3).use(cr);
    cairo_set_line_width(cr, 3);
    const double dash[] = {10, 7};
    // The dash pattern stays set on the context and would apply to later strokes too; this stroke
    // is the last one.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    sink.savePng("common/box.png", canvas);
}

void drawTrailStar(AssetSink& sink)
{
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    widgets::traceStar(cr, 24, 25, 21, 0.45);
    Colour::hex(0xFFE066).use(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first: the white fill then covers its inner half, so about 1.5 of its 3
    // pixels remain, outside the star's edge.
    cairo_stroke_preserve(cr);
    kWhite.use(cr);
    cairo_fill(cr);
    sink.savePng("common/star.png", canvas);
}

void drawButtons(AssetSink& sink)
{
    struct Face {
        const char* name;
        int size;
        Colour colour;
        widgets::Symbol symbol;
    };
    const Face faces[] = {
        {"common/bn_back.png", kBackButton, Colour::hex(0xFF8C42), widgets::arrowLeft},
        {"common/bn_home.png", kHomeButton, Colour::hex(0xFF6B6B), widgets::house},
        {"common/bn_next.png", kNextButton, Colour::hex(0x4CAF50), widgets::arrowRight},
        {"common/bn_replay.png", kNextButton, Colour::hex(0x2196F3), widgets::replay},
    };
    for (const Face& face : faces) {
        Canvas canvas(face.size, face.size);
        widgets::paintRoundButton(canvas.cr(), face.size, face.colour, face.symbol);
        sink.savePng(face.name, canvas);
    }
}

// One frame of a burst, t running from 0 (first frame) to 1 (last), drawn centred in a
// kBlastFrame square at (x, y).
using BurstFrame = void (*)(cairo_t* cr, double x, double y, double t);

// Every particle of a burst has a dark edge, so that pale sparks read over a pale sky as
// well as bright ones over a dark field.
constexpr Colour kBurstEdge = Colour::hex(0x7A4A00);

// Strokes and clears the current path, so callers fill with cairo_fill_preserve beforehand. They
// pass the particle's own opacity, which makes edge and filling fade together.
void strokeEdge(cairo_t* cr, Colour colour, double alpha, double width)
{
    colour.use(cr, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Twelve stars, 30 degrees apart, fly outwards while their ring turns and they shrink. The glow
// behind them fades faster: at half time its opacity is 0.175, while the stars are still at about
// 0.67.
void starBurst(cairo_t* cr, double x, double y, double t)
{
    const double c = kBlastFrame / 2.0;
    traceEllipse(cr, x + c, y + c, 18 + 50 * t, 18 + 50 * t);
    Colour::hex(0xFFF3B0).use(cr, 0.7 * (1 - t) * (1 - t));
    cairo_fill(cr);
    const Colour colours[] = {Colour::hex(0xFFD60A), Colour::hex(0xFFFFFF), Colour::hex(0xFFB703)};
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6 + t * 0.6;
        // The square root gives a fast start that slows down: the radius is already 51 at t = 0.25
        // and reaches 90 at t = 1, which leaves 10 pixels to the edge of the frame.
        const double r = 12 + 78 * std::sqrt(t);
        const double size = 15 * (1 - 0.55 * t);
        widgets::traceStar(cr, x + c + r * std::cos(a), y + c + r * std::sin(a), size);
        const double alpha = 1 - std::pow(t, 1.6);
        colours[i % 3].use(cr, alpha);
        cairo_fill_preserve(cr);
        strokeEdge(cr, kBurstEdge, alpha, 2.5);
    }
}

void confettiBurst(cairo_t* cr, double x, double y, double t)
{
    const double c = kBlastFrame / 2.0;
    const Colour colours[] = {Colour::hex(0xFF595E), Colour::hex(0xFFCA3A), Colour::hex(0x8AC926),
                              Colour::hex(0x1982C4), Colour::hex(0x6A4C93), Colour::hex(0xF15BB5)};
    // The same seed in every frame keeps each scrap on its own path.
    Dice dice(303);
    constexpr int kScraps = 26;
    for (int i = 0; i < kScraps; ++i) {
        // Each scrap takes three draws in the same order in every frame. A draw made only at some
        // times would shift the values of the scraps after it, and they would jump between frames.
        const double a = i * 2 * kPi / kScraps + dice.between(-0.15, 0.15);
        const double speed = dice.between(50, 84);
        const double spin = dice.between(-6, 6);
        const double px = c + std::cos(a) * speed * std::sqrt(t);
        // The last term acts as gravity, since cairo's y axis points down: it is 6.5 pixels at
        // half time and 26 at the end.
        const double py = c + std::sin(a) * speed * std::sqrt(t) + 26 * t * t;
        cairo_save(cr);
        // A fast scrap can leave its frame: at speed 84 it may sink to 84 + 26 = 110 pixels below
        // the centre, while the frame ends at 100. The clip keeps it off the neighbouring frame.
        // It is set before the translation and rotation, so it is in sheet coordinates, and
        // cairo_restore lifts it again.
        cairo_rectangle(cr, x, y, kBlastFrame, kBlastFrame);
        cairo_clip(cr);
        cairo_translate(cr, x + px, y + py);
        cairo_rotate(cr, spin * t + a);
        cairo_rectangle(cr, -7, -4, 14, 8);
        // Opaque until t = 0.6, then a straight fade to zero; t = 0.8 gives 0.5.
        const double alpha = t < 0.6 ? 1.0 : (1 - t) / 0.4;
        colours[i % 6].use(cr, alpha);
        cairo_fill_preserve(cr);
        strokeEdge(cr, colours[i % 6].darker(0.55), alpha, 2);
        cairo_restore(cr);
    }
}

void ringBurst(cairo_t* cr, double x, double y, double t)
{
    const double c = kBlastFrame / 2.0;
    const Colour colours[] = {Colour::hex(0x00BBF9), Colour::hex(0xF15BB5), Colour::hex(0xFEE440)};
    for (int k = 0; k < 3; ++k) {
        // Ring k starts at 0.18 * k and lasts 0.64, so the rings overlap and the last one ends at
        // t = 1. At t = 0.5 ring 1 has local = 0.32 / 0.64 = 0.5 and a radius of 8 + 41 = 49.
        // Outside 0..1 a ring has not begun or is over.
        const double local = (t - k * 0.18) / (1 - 0.36);
        if (local <= 0 || local >= 1) {
            continue;
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + c, y + c, 8 + 82 * local, 0, 2 * kPi);
        const double width = 10 * (1 - local) + 1;
        // The dark stroke is 4 pixels wider and goes underneath, so 2 pixels of it show on either
        // side of the coloured ring.
        kBurstEdge.use(cr, 0.5 * (1 - local));
        cairo_set_line_width(cr, width + 4);
        cairo_stroke_preserve(cr);
        colours[k].use(cr, 1 - local);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        // Eight dots 45 degrees apart, turned by half a step, so that none sits exactly on an
        // axis.
        const double a = i * kPi / 4 + kPi / 8;
        const double r = 20 + 70 * t;
        traceEllipse(cr, x + c + r * std::cos(a), y + c + r * std::sin(a), 6 * (1 - t) + 1, 6 * (1 - t) + 1);
        kWhite.use(cr, 1 - t);
        cairo_fill_preserve(cr);
        strokeEdge(cr, kBurstEdge, 1 - t, 2);
    }
}

// One line of the property list, with printf-style fields.
template <typename... Values>
void line(std::string& text, const char* format, Values... values)
{
    if constexpr (sizeof...(Values) == 0) {
        text += format;   // a line without fields is not passed as a format
    } else {
        // snprintf cuts a line after 159 characters, so longer fields need a larger buffer.
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, format, values...);
        text += buffer;
    }
    text += '\n';
}

// The atlas in the XML property-list layout that sprite-sheet tools export (format 2).
std::string atlasPlist(const char* prefix, const char* textureFile, int sheetW, int sheetH)
{
    const int f = kBlastFrame;
    std::string text;
    line(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(text, "<plist version=\"1.0\">");
    line(text, "<dict>");
    line(text, "    <key>frames</key>");
    line(text, "    <dict>");
    // Frames run row by row from the top left, and this order must match the one in drawBlast.
    // Names count from 1: with prefix 02, i = 7 is 02_8.png at x = 200, y = 200.
    for (int i = 0; i < kBlastFrames; ++i) {
        const int x = (i % kBlastColumns) * f;
        const int y = (i / kBlastColumns) * f;
        line(text, "        <key>%s_%d.png</key>", prefix, i + 1);
        line(text, "        <dict>");
        line(text, "            <key>frame</key>");
        line(text, "            <string>{{%d,%d},{%d,%d}}</string>", x, y, f, f);
        line(text, "            <key>offset</key>");
        line(text, "            <string>{0,0}</string>");
        line(text, "            <key>rotated</key>");
        line(text, "            <false/>");
        line(text, "            <key>sourceColorRect</key>");
        // Frames are stored untrimmed, so the colour rectangle spans the whole frame and the
        // offset above is zero.
        line(text, "            <string>{{0,0},{%d,%d}}</string>", f, f);
        line(text, "            <key>sourceSize</key>");
        line(text, "            <string>{%d,%d}</string>", f, f);
        line(text, "        </dict>");
    }
    line(text, "    </dict>");
    line(text, "    <key>metadata</key>");
    line(text, "    <dict>");
    line(text, "        <key>format</key>");
    line(text, "        <integer>2</integer>");
    line(text, "        <key>realTextureFileName</key>");
    line(text, "        <string>%s</string>", textureFile);
    line(text, "        <key>size</key>");
    line(text, "        <string>{%d,%d}</string>", sheetW, sheetH);
    line(text, "        <key>textureFileName</key>");
    line(text, "        <string>%s</string>", textureFile);
    line(text, "    </dict>");
    line(text, "</dict>");
    line(text, "</plist>");
    return text;
}

void drawBlast(AssetSink& sink, const char* prefix, BurstFrame frame)
{
    // Rounds up, so that a partly filled last row would still get its space; here (24 + 5) / 6 =
    // 4.
    const int rows = (kBlastFrames + kBlastColumns - 1) / kBlastColumns;
    const int sheetW = kBlastColumns * kBlastFrame;
    const int sheetH = rows * kBlastFrame;
    Canvas canvas(sheetW, sheetH);
    for (int i = 0; i < kBlastFrames; ++i) {
        // Dividing by one less than the count puts the last frame exactly at 1, where the
        // particles have faded out.
        const double t = static_cast<double>(i) / (kBlastFrames - 1);
        frame(canvas.cr(), (i % kBlastColumns) * kBlastFrame, (i / kBlastColumns) * kBlastFrame, t);
    }
    char texture[32];
    // The atlas refers to its texture by this bare name, while the sink gets it with the folder in
    // front. Both files land in the same folder, as the sink treats .png and .plist alike.
    std::snprintf(texture, sizeof texture, "blast_%s.png", prefix);
    char atlas[48];
    std::snprintf(atlas, sizeof atlas, "common/blast_%s.plist", prefix);
    sink.savePng(std::string("common/") + texture, canvas);
    sink.saveText(atlas, atlasPlist(prefix, texture, sheetW, sheetH));
}

} // namespace

// The typeface is unused, as none of these pictures carries lettering.
void drawCommon(AssetSink& sink, const Typeface&)
{
    drawBox(sink);
    drawTrailStar(sink);
    drawButtons(sink);
    drawBlast(sink, "02", starBurst);
    drawBlast(sink, "03", confettiBurst);
    drawBlast(sink, "04", ringBurst);
}
