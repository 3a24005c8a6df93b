#include "PieceArt.h"

#include <algorithm>

#include "Typeface.h"

namespace pieceart {

namespace {

double rimWidth(double w, double h)
{
    return std::max(2.5, std::min(w, h) / 36);
}

} // namespace

void paintPiece(cairo_t* cr, const Typeface& font, const PieceLook& look, const std::string& name, double x, double y,
                double w, double h)
{
    const double rim = rimWidth(w, h);
    const double ix = x + rim;
    const double iy = y + rim;
    const double iw = w - 2 * rim;
    const double ih = h - 2 * rim;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim is a stroke twice as wide as wanted, half of which the fill then covers; that
    // gives one clean border round the union of the shape's parts.
    traceShape(cr, look.shape, ix, iy, iw, ih);
    look.colour.darker(0.4).use(cr);
    cairo_set_line_width(cr, rim * 2);
    cairo_stroke_preserve(cr);
    look.colour.use(cr);
    cairo_fill_preserve(cr);
    // A soft light along the top makes the piece look like something to pick up.
    cairo_clip(cr);
    traceEllipse(cr, x + w * 0.42, y + h * 0.12, w * 0.5, h * 0.3);
    kWhite.use(cr, 0.18);
    cairo_fill(cr);
    cairo_reset_clip(cr);

    const ShapeInfo& info = shapeInfo(look.shape);
    const double boxW = iw * info.textW;
    const double boxH = ih * info.textH;
    TextStyle style;
    style.size = font.fit(cr, name, boxW, boxH, std::max(12.0, ih * 0.3));
    style.outlineWidth = std::max(1.5, style.size / 9);
    style.outline = look.colour.darker(0.55);
    font.draw(cr, name, ix + iw * (info.textX + info.textW / 2), iy + ih * (info.textY + info.textH / 2), style);
    cairo_restore(cr);
}

void paintOutline(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h)
{
    const double rim = rimWidth(w, h);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drawn opaque into a group and laid down translucent, so the rim and the fill do not
    // add up where they meet.
    cairo_push_group(cr);
    traceShape(cr, look.shape, x + rim, y + rim, w - 2 * rim, h - 2 * rim);
    Colour::hex(0x1E1E2C).use(cr);
    cairo_set_line_width(cr, rim * 2);
    cairo_stroke_preserve(cr);
    Colour::hex(0x4A4A5E).use(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.62);
    cairo_restore(cr);
}

} // namespace pieceart
