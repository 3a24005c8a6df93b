#pragma once

#include <cairo.h>

class Typeface;

/// The square icon of one of the maker's apps (catalogue row 0..9): a rounded tile in the
/// app's colour with a motif and the title's initial, filling (x, y, size, size).
void paintAppIcon(cairo_t* cr, const Typeface& font, int row, double x, double y, double size);
