#pragma once

#include <cairo.h>

#include "Colour.h"

/// Landscape painting for the full-screen pictures. Every painter fills the area
/// (0, 0)–(width, height) of `cr` (y grows downwards) and scales with it, so the same scene
/// serves a full background and a small card.
namespace scenery {

/// The backdrop of puzzle (`category`, `level`): a landscape that fits the category, in one of
/// three palettes (one per level).
void paintPuzzleScene(cairo_t* cr, int category, int level, double width, double height);

/// A sky from `top` to `bottom` colour.
void paintSky(cairo_t* cr, double width, double height, Colour top, Colour bottom);
/// A band of rolling hills whose crest wavers around `crest` (a y position) down to the bottom.
void paintHills(cairo_t* cr, double width, double height, double crest, double amplitude, double waves, double phase,
                Colour colour);
/// A round sun with short rays.
void paintSun(cairo_t* cr, double x, double y, double radius, Colour colour);
/// A fluffy cloud of three puffs, `size` wide.
void paintCloud(cairo_t* cr, double x, double y, double size, Colour colour);
/// A flower head of `petals` petals around a centre.
void paintBlossom(cairo_t* cr, double x, double y, double radius, int petals, Colour petal, Colour centre);

} // namespace scenery
