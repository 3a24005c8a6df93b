/*
 * Paints button and panel backgrounds and the white symbols that go on them, as plain cairo paths.
 * The painters lay opaque shapes over one another from back to front, so a rim or border is
 * whatever the next, smaller shape leaves uncovered. Symbols share one signature, so they can be
 * handed to the button painters, and they scale their coordinates from `size`. They set colour and
 * line style on the context without restoring them, and their final stroke or fill uses up the
 * path.
 */
#include "Widgets.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"
#include "Typeface.h"

namespace widgets {

namespace {

constexpr double kPi = 3.14159265358979323846;

void fillWhite(cairo_t* cr)
{
    kWhite.use(cr);
    cairo_fill(cr);
}

} // namespace

// cairo_stroke clears the path, so a symbol that needs another part must trace it afresh after
// this call.
void strokeWhite(cairo_t* cr, double width)
{
    kWhite.use(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void traceStar(cairo_t* cr, double cx, double cy, double radius, double innerShare)
{
    // Starts a fresh subpath, so the first cairo_line_to acts as a move and no line runs in from
    // an earlier point.
    cairo_new_sub_path(cr);
    for (int k = 0; k < 10; ++k) {
        // Ten corners 36° apart, starting straight up because y grows downwards. Even corners lie
        // on the outer radius and odd ones on the inner: radius 40 with share 0.45 alternates 40
        // and 18.
        const double angle = -kPi / 2 + k * kPi / 5;
        const double r = k % 2 == 0 ? radius : radius * innerShare;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void paintRoundButton(cairo_t* cr, double size, Colour colour, const Symbol& symbol, bool pressed)
{
    const double c = size / 2;
    // At size 100 the radius is 48, or 45 when pressed. The rings, highlight and symbol below are
    // shares of r, so they shrink with it.
    const double r = size / 2 - 2 - (pressed ? size * 0.03 : 0);
    const Colour face = pressed ? colour.darker(0.2) : colour;
    // A drop shadow under the button, then the rim, the white ring and the face.
    traceEllipse(cr, c, c + size * 0.02, r, r);
    Colour{0, 0, 0}.use(cr, 0.18);
    cairo_fill(cr);
    traceEllipse(cr, c, c, r, r);
    face.darker(0.35).use(cr);
    cairo_fill(cr);
    // With r = 48 the white disc has radius 45.12 and the face 40.32, which leaves a rim 2.88 wide
    // and a white ring 4.8 wide.
    traceEllipse(cr, c, c, r * 0.94, r * 0.94);
    fillWhite(cr);
    traceEllipse(cr, c, c, r * 0.84, r * 0.84);
    face.use(cr);
    cairo_fill(cr);
    // A faint highlight on the upper part of the face, painted before the symbol so that it does
    // not lie over it.
    traceEllipse(cr, c - r * 0.1, c - r * 0.38, r * 0.55, r * 0.3);
    kWhite.use(cr, 0.2);
    cairo_fill(cr);
    // An empty std::function tests false here; calling one would throw.
    if (symbol) {
        symbol(cr, c, c, r * 0.95);
    }
}

void paintPill(cairo_t* cr, const Typeface& font, double w, double h, Colour colour, const std::string& label,
               const Symbol& symbol, bool pressed)
{
    // Only the two background shapes move in when pressed; the symbol and label keep their places.
    const double inset = pressed ? h * 0.04 : 0;
    const Colour face = pressed ? colour.darker(0.2) : colour;
    traceRoundedRect(cr, 1 + inset, 1 + inset, w - 2 - 2 * inset, h - 2 - 2 * inset, h / 2);
    face.darker(0.35).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 4 + inset, 4 + inset, w - 8 - 2 * inset, h - 8 - 2 * inset, h / 2 - 3);
    face.use(cr);
    cairo_fill(cr);
    double textLeft = h * 0.4;
    if (symbol) {
        symbol(cr, h * 0.55, h / 2, h * 0.5);
        // For a 200 × 50 pill the label area starts at 20 and is 160 wide, centred at 100. With a
        // symbol it starts at 47.5 and is 132.5 wide, so the label centres at 113.75, in the space
        // that remains.
        textLeft = h * 0.95;
    }
    const double textWidth = w - textLeft - h * 0.4;
    TextStyle style;
    // The height limit is also the largest size, so short labels stop at h * 0.46 and long ones
    // shrink to the width.
    style.size = font.fit(cr, label, textWidth, h * 0.46, h * 0.46);
    style.outlineWidth = style.size / 12;
    style.outline = face.darker(0.5);
    font.draw(cr, label, textLeft + textWidth / 2, h / 2, style);
}

void paintPanel(cairo_t* cr, double w, double h, double radius, Colour fill, Colour border, double borderWidth)
{
    traceRoundedRect(cr, 0, 0, w, h, radius);
    border.use(cr);
    cairo_fill(cr);
    // Taking the border width off the radius keeps the two corner curves concentric: radius 20
    // with border 4 gives 16 inside. The floor of 1 keeps the radius positive under a thick
    // border.
    traceRoundedRect(cr, borderWidth, borderWidth, w - 2 * borderWidth, h - 2 * borderWidth,
                     std::max(1.0, radius - borderWidth));
    fill.use(cr);
    cairo_fill(cr);
}

void arrowLeft(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_move_to(cr, cx + s * 0.55, cy);
    // The shaft stops just short of the tip at 0.55, so its round cap stays inside the head's
    // joint. One stroke paints both subpaths.
    cairo_line_to(cr, cx - s * 0.5, cy);
    cairo_move_to(cr, cx - s * 0.05, cy - s * 0.5);
    cairo_line_to(cr, cx - s * 0.55, cy);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.5);
    strokeWhite(cr, size * 0.14);
}

// Mirror image of arrowLeft; change the proportions in both to keep them a pair.
void arrowRight(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_move_to(cr, cx - s * 0.55, cy);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_move_to(cr, cx + s * 0.05, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.55, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.5);
    strokeWhite(cr, size * 0.14);
}

void house(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_move_to(cr, cx, cy - s * 0.62);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.55);
    // The outline turns inwards here to leave the doorway as a notch, through which the background
    // shows.
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.42, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.62, cy - s * 0.02);
    cairo_close_path(cr);
    fillWhite(cr);
}

void replay(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size * 0.3;
    cairo_new_sub_path(cr);
    // Runs clockwise on screen from -63° to 243°, which leaves a 54° gap at the top. The arrowhead
    // below is placed at the arc's starting point.
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.35);
    strokeWhite(cr, size * 0.12);
    const double a = -kPi * 0.35;
    const double tipX = cx + r * std::cos(a);
    const double tipY = cy + r * std::sin(a);
    cairo_move_to(cr, tipX + size * 0.16, tipY - size * 0.04);
    cairo_line_to(cr, tipX - size * 0.05, tipY - size * 0.16);
    cairo_line_to(cr, tipX - size * 0.02, tipY + size * 0.12);
    cairo_close_path(cr);
    fillWhite(cr);
}

void play(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.6, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.55);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kWhite.use(cr);
    cairo_set_line_width(cr, size * 0.08);
    // Stroking the outline as well as filling it rounds the corners and grows the triangle by 0.04
    // of `size` on each side. The path is preserved for the fill.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void info(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    traceEllipse(cr, cx, cy - s * 0.45, s * 0.13, s * 0.13);
    fillWhite(cr);
    // The bar starts 0.12 s below the dot, a gap of 6 at size 100.
    traceRoundedRect(cr, cx - s * 0.12, cy - s * 0.2, s * 0.24, s * 0.75, s * 0.08);
    fillWhite(cr);
}

void cross(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.24;
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy + s);
    cairo_move_to(cr, cx + s, cy - s);
    cairo_line_to(cr, cx - s, cy + s);
    // The round caps reach past the end points: at size 100 the arms end 24 from the centre on
    // each axis and the caps carry the ink to 31.
    strokeWhite(cr, size * 0.14);
}

void star(cairo_t* cr, double cx, double cy, double size)
{
    // A star reaches further up than down from its centre. At size 100 it would span -42 to about
    // +34, and the shift of 3 evens that to -39 and +37.
    traceStar(cr, cx, cy + size * 0.03, size * 0.42);
    fillWhite(cr);
}

void clock(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size * 0.36;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    strokeWhite(cr, size * 0.09);
    // Both hands are one line bent at the centre, so the round join makes the hub.
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    strokeWhite(cr, size * 0.09);
}

void download(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_move_to(cr, cx, cy - s * 0.6);
    cairo_line_to(cr, cx, cy + s * 0.25);
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.1);
    cairo_line_to(cr, cx, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.1);
    cairo_move_to(cr, cx - s * 0.55, cy + s * 0.6);
    cairo_line_to(cr, cx + s * 0.55, cy + s * 0.6);
    strokeWhite(cr, size * 0.12);
}

void lock(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size * 0.5;
    cairo_new_sub_path(cr);
    // From π to 2π is the upper half circle, since y grows downwards. Its ends meet the top edge
    // of the body, which is painted afterwards and covers the lower halves of the caps.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.32, kPi, 2 * kPi);
    strokeWhite(cr, size * 0.1);
    traceRoundedRect(cr, cx - s * 0.5, cy - s * 0.1, s, s * 0.75, s * 0.12);
    fillWhite(cr);
}

} // namespace widgets
