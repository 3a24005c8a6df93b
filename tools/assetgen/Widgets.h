#pragma once

#include <functional>
#include <string>

#include <cairo.h>

#include "Colour.h"

class Typeface;

/// Button faces and the small symbols drawn on them.
namespace widgets {

/// Draws a symbol in white, centred on (cx, cy), about `size` across.
using Symbol = std::function<void(cairo_t* cr, double cx, double cy, double size)>;

/// Strokes the current path in white with round caps and joins, `width` wide.
void strokeWhite(cairo_t* cr, double width);

/// A round button filling (0, 0, size, size): a coloured disc with a white ring and a darker
/// rim, the symbol in the middle. `pressed` gives the darker, slightly smaller face.
void paintRoundButton(cairo_t* cr, double size, Colour colour, const Symbol& symbol, bool pressed = false);

/// A pill-shaped button filling (0, 0, w, h) with a white label (and an optional symbol at
/// its left end).
void paintPill(cairo_t* cr, const Typeface& font, double w, double h, Colour colour, const std::string& label,
               const Symbol& symbol = nullptr, bool pressed = false);

/// A rounded panel filling (0, 0, w, h) with a border.
void paintPanel(cairo_t* cr, double w, double h, double radius, Colour fill, Colour border, double borderWidth);

void arrowLeft(cairo_t* cr, double cx, double cy, double size);
void arrowRight(cairo_t* cr, double cx, double cy, double size);
void house(cairo_t* cr, double cx, double cy, double size);
void replay(cairo_t* cr, double cx, double cy, double size);
void play(cairo_t* cr, double cx, double cy, double size);
void info(cairo_t* cr, double cx, double cy, double size);
void cross(cairo_t* cr, double cx, double cy, double size);
void star(cairo_t* cr, double cx, double cy, double size);
void clock(cairo_t* cr, double cx, double cy, double size);
void download(cairo_t* cr, double cx, double cy, double size);
void lock(cairo_t* cr, double cx, double cy, double size);

/// A five-pointed star path centred on (cx, cy) with outer radius `radius`.
void traceStar(cairo_t* cr, double cx, double cy, double radius, double innerShare = 0.45);

} // namespace widgets
