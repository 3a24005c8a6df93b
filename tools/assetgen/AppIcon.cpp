/*
 * Paints an app's tile from back to front: a darker rounded square, a slightly smaller one in the
 * app's colour that leaves the first showing as a rim, a lighter motif, then the title's first
 * character. Every measure is a fraction of the size, so the icon keeps its proportions at any
 * scale.
 */
#include "AppIcon.h"

#include <string>

#include "Colour.h"
#include "Shapes.h"
#include "Typeface.h"
#include "Words.h"

void paintAppIcon(cairo_t* cr, const Typeface& font, int row, double x, double y, double size)
{
    const words::App& app = words::app(row);
    const Colour colour = Colour::hex(app.colour);
    traceRoundedRect(cr, x, y, size, size, size * 0.22);
    colour.darker(0.3).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, x + size * 0.04, y + size * 0.04, size * 0.92, size * 0.92, size * 0.19);
    colour.use(cr);
    cairo_fill(cr);
    // A motif per app keeps the icons apart at a glance.
    const Shape motifs[] = {Shape::Circle, Shape::Drop,   Shape::Star,   Shape::Heart, Shape::Flower,
                            Shape::Egg,    Shape::Hexagon, Shape::Diamond, Shape::Tree, Shape::Cloud};
    const Shape motif = motifs[row >= 0 && row < words::kAppCount ? row : 0];
    const double ms = size * 0.62;
    const double aspect = shapeInfo(motif).aspect;
    // The longer side of the motif is always ms. With size 100 that is 62: an aspect of 2 gives 62
    // by 31, an aspect of 0.5 gives 31 by 62.
    const double mw = aspect >= 1 ? ms : ms * aspect;
    const double mh = aspect >= 1 ? ms / aspect : ms;
    traceShape(cr, motif, x + (size - mw) / 2, y + (size - mh) / 2, mw, mh);
    colour.lighter(0.35).use(cr);
    cairo_fill(cr);
    TextStyle style;
    style.size = size * 0.44;
    style.outlineWidth = size * 0.035;
    style.outline = colour.darker(0.45);
    font.draw(cr, std::string(1, app.title[0]), x + size / 2, y + size / 2, style);
}
