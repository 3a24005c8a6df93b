#pragma once

#include <cairo.h>

/// The silhouettes that puzzle pieces (and a few decorations) are cut in. Every shape within
/// one puzzle differs, so a child can match a piece to its outline by shape alone.
enum class Shape {
    Circle, Star, Heart, House, Fish, Tree, Cloud, Flower, Drop,
    Diamond, Hexagon, Triangle, Egg, Mushroom, Car, Crown, Apple, Square,
};

inline constexpr int kShapeCount = 18;

/// What the layout and the lettering need to know about a shape.
struct ShapeInfo {
    const char* name;
    /// Width over height of the shape's bounding box.
    double aspect;
    /// Where a label fits inside the shape, as fractions of its box: x, y, width, height.
    double textX, textY, textW, textH;
};

/// The facts about `shape`.
const ShapeInfo& shapeInfo(Shape shape);

/// Adds the shape's outline to the current path of `cr`, filling the box (x, y, w, h). All
/// sub-paths wind the same way, so a fill (non-zero rule) gives their union.
void traceShape(cairo_t* cr, Shape shape, double x, double y, double w, double h);

/// Adds a rectangle with rounded corners (radius `r`) to the current path.
void traceRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

/// Adds an ellipse centred on (cx, cy) with radii (rx, ry) to the current path.
void traceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
