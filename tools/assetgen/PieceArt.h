#pragma once

#include <string>

#include <cairo.h>

#include "PieceLayout.h"

class Typeface;

/// Drawing of puzzle pieces and their outlines.
namespace pieceart {

/// A piece: its silhouette in its colour with a darker rim and its name lettered on it,
/// filling the box (x, y, w, h).
void paintPiece(cairo_t* cr, const Typeface& font, const PieceLook& look, const std::string& name, double x, double y,
                double w, double h);

/// The outline a piece is dropped on: the same silhouette as a translucent dark shape.
void paintOutline(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h);

} // namespace pieceart
