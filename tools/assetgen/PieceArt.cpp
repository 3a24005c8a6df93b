#include "PieceArt.h"

#include <algorithm>
#include <cmath>

#include "Artwork.h"
#include "Colour.h"

namespace pieceart {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Copies round a circle that make a picture's silhouette grow by a radius.
constexpr int kSpreadSteps = 24;

double edgeWidth(double w, double h)
{
    return std::max(3.0, std::min(w, h) / 26);
}

// The picture drawn into the box less the sticker edge on every side.
void paintInset(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h, double edge)
{
    look.picture->paint(cr, x + edge, y + edge, w - 2 * edge, h - 2 * edge);
}

// The picture's silhouette grown by `radius`, as a mask pattern (the caller destroys it).
cairo_pattern_t* spreadSilhouette(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h,
                                  double edge, double radius)
{
    cairo_push_group(cr);
    for (int i = 0; i < kSpreadSteps; ++i) {
        const double a = 2 * kPi * i / kSpreadSteps;
        cairo_save(cr);
        cairo_translate(cr, radius * std::cos(a), radius * std::sin(a));
        paintInset(cr, look, x, y, w, h, edge);
        cairo_restore(cr);
    }
    paintInset(cr, look, x, y, w, h, edge);
    return cairo_pop_group(cr);
}

void fillThrough(cairo_t* cr, cairo_pattern_t* mask, Colour colour)
{
    colour.use(cr);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
}

} // namespace

void paintPiece(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h)
{
    const double edge = edgeWidth(w, h);
    cairo_save(cr);
    fillThrough(cr, spreadSilhouette(cr, look, x, y, w, h, edge, edge), Colour::hex(0x5C5F73));
    fillThrough(cr, spreadSilhouette(cr, look, x, y, w, h, edge, edge - 1.5), kWhite);
    paintInset(cr, look, x, y, w, h, edge);
    cairo_restore(cr);
}

void paintOutline(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h)
{
    const double edge = edgeWidth(w, h);
    cairo_save(cr);
    // Drawn opaque into a group and laid down translucent, so the edge and the inside do
    // not add up where they meet.
    cairo_push_group(cr);
    fillThrough(cr, spreadSilhouette(cr, look, x, y, w, h, edge, edge), Colour::hex(0x1E1E2C));
    fillThrough(cr, spreadSilhouette(cr, look, x, y, w, h, edge, 0), Colour::hex(0x4A4A5E));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.62);
    cairo_restore(cr);
}

} // namespace pieceart
