#pragma once

#include <cairo.h>

#include "PieceLayout.h"

/// Drawing of puzzle pieces and their outlines.
namespace pieceart {

/// A piece: its picture as a die-cut sticker (a white edge with a thin dark line round it,
/// so it reads on any background), filling the box (x, y, w, h).
void paintPiece(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h);

/// The outline a piece is dropped on: the same picture's silhouette, sticker edge included,
/// as a translucent dark shape, so the piece covers it exactly and the match is by shape.
void paintOutline(cairo_t* cr, const PieceLook& look, double x, double y, double w, double h);

} // namespace pieceart
