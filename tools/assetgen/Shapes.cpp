#include "Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<double, double>;

constexpr double kPi = 3.14159265358979323846;

constexpr std::array<ShapeInfo, kShapeCount> kShapes = {{
    {"circle", 1.0, 0.12, 0.3, 0.76, 0.4},
    {"star", 1.05, 0.24, 0.4, 0.52, 0.32},
    {"heart", 1.1, 0.16, 0.22, 0.68, 0.36},
    {"house", 0.9, 0.16, 0.52, 0.68, 0.4},
    {"fish", 1.45, 0.08, 0.3, 0.6, 0.4},
    {"tree", 0.8, 0.1, 0.16, 0.8, 0.4},
    {"cloud", 1.5, 0.14, 0.42, 0.72, 0.4},
    {"flower", 1.0, 0.22, 0.38, 0.56, 0.24},
    {"drop", 0.78, 0.14, 0.5, 0.72, 0.32},
    {"diamond", 0.85, 0.14, 0.14, 0.72, 0.3},
    {"hexagon", 1.12, 0.14, 0.3, 0.72, 0.4},
    {"triangle", 1.1, 0.26, 0.58, 0.48, 0.3},
    {"egg", 0.78, 0.08, 0.34, 0.84, 0.36},
    {"mushroom", 1.1, 0.1, 0.18, 0.8, 0.3},
    {"car", 1.6, 0.08, 0.42, 0.84, 0.3},
    {"crown", 1.3, 0.12, 0.56, 0.76, 0.38},
    {"apple", 0.95, 0.14, 0.38, 0.72, 0.4},
    {"square", 1.0, 0.1, 0.22, 0.8, 0.56},
}};

// Adds a closed polygon, reversed if needed so that it winds like cairo's arcs.
void tracePolygon(cairo_t* cr, std::vector<Point> points)
{
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        area += a.first * b.second - b.first * a.second;
    }
    if (area < 0) {
        std::reverse(points.begin(), points.end());
    }
    cairo_new_sub_path(cr);
    for (const Point& p : points) {
        cairo_line_to(cr, p.first, p.second);
    }
    cairo_close_path(cr);
}

// A polygon given in unit coordinates of the box.
void traceUnitPolygon(cairo_t* cr, std::initializer_list<Point> unit, double x, double y, double w, double h)
{
    std::vector<Point> points;
    for (const Point& p : unit) {
        points.emplace_back(x + p.first * w, y + p.second * h);
    }
    tracePolygon(cr, std::move(points));
}

// A closed curve sampled from `curve` over t in [0, 2π) and stretched to fill the box.
void traceCurve(cairo_t* cr, const std::function<Point(double)>& curve, double x, double y, double w, double h)
{
    constexpr int kSteps = 160;
    std::vector<Point> points;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < kSteps; ++i) {
        const Point p = curve(2 * kPi * i / kSteps);
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
        points.push_back(p);
    }
    for (Point& p : points) {
        p = {x + (p.first - minX) / (maxX - minX) * w, y + (p.second - minY) / (maxY - minY) * h};
    }
    tracePolygon(cr, std::move(points));
}

// A unit-box ellipse: centre and radii as fractions of the box.
void traceUnitEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double x, double y, double w, double h)
{
    traceEllipse(cr, x + cx * w, y + cy * h, rx * w, ry * h);
}

void traceStar(cairo_t* cr, double x, double y, double w, double h)
{
    const double outer = std::min(w / (2 * std::sin(0.4 * kPi)), h / (1 + std::cos(0.2 * kPi)));
    const double inner = outer * 0.48;
    const double cx = x + w / 2;
    const double cy = y + (h - outer * (1 + std::cos(0.2 * kPi))) / 2 + outer;
    std::vector<Point> points;
    for (int k = 0; k < 10; ++k) {
        const double angle = -kPi / 2 + k * kPi / 5;
        const double radius = k % 2 == 0 ? outer : inner;
        points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    tracePolygon(cr, std::move(points));
}

void traceHexagon(cairo_t* cr, double x, double y, double w, double h)
{
    std::vector<Point> points;
    for (int k = 0; k < 6; ++k) {
        const double angle = k * kPi / 3;
        points.emplace_back(x + w * (0.5 + 0.5 * std::cos(angle)), y + h * (0.5 + 0.5 * std::sin(angle)));
    }
    tracePolygon(cr, std::move(points));
}

void traceFlower(cairo_t* cr, double x, double y, double w, double h)
{
    for (int k = 0; k < 6; ++k) {
        const double angle = -kPi / 2 + k * kPi / 3;
        traceUnitEllipse(cr, 0.5 + 0.3 * std::cos(angle), 0.5 + 0.3 * std::sin(angle), 0.2, 0.2, x, y, w, h);
    }
    traceUnitEllipse(cr, 0.5, 0.5, 0.26, 0.26, x, y, w, h);
}

void traceMushroom(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h * 0.56);
    cairo_scale(cr, w / 2, h * 0.56);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
    traceRoundedRect(cr, x + w * 0.33, y + h * 0.45, w * 0.34, h * 0.55, w * 0.1);
}

void traceCar(cairo_t* cr, double x, double y, double w, double h)
{
    traceRoundedRect(cr, x, y + h * 0.36, w, h * 0.44, h * 0.14);
    traceUnitPolygon(cr, {{0.18, 0.4}, {0.3, 0.04}, {0.7, 0.04}, {0.84, 0.4}}, x, y, w, h);
    const double wheel = h * 0.2;
    traceEllipse(cr, x + w * 0.25, y + h - wheel, wheel, wheel);
    traceEllipse(cr, x + w * 0.75, y + h - wheel, wheel, wheel);
}

void traceApple(cairo_t* cr, double x, double y, double w, double h)
{
    traceUnitEllipse(cr, 0.34, 0.6, 0.34, 0.38, x, y, w, h);
    traceUnitEllipse(cr, 0.66, 0.6, 0.34, 0.38, x, y, w, h);
    traceUnitPolygon(cr, {{0.46, 0.26}, {0.48, 0.02}, {0.54, 0.02}, {0.56, 0.26}}, x, y, w, h);
    traceUnitEllipse(cr, 0.7, 0.12, 0.16, 0.08, x, y, w, h);
}

} // namespace

const ShapeInfo& shapeInfo(Shape shape)
{
    return kShapes[static_cast<std::size_t>(shape)];
}

void traceRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void traceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void traceShape(cairo_t* cr, Shape shape, double x, double y, double w, double h)
{
    switch (shape) {
    case Shape::Circle:
        traceUnitEllipse(cr, 0.5, 0.5, 0.5, 0.5, x, y, w, h);
        break;
    case Shape::Egg:
        // Narrower at the top than at the bottom (y grows downwards).
        traceCurve(
            cr, [](double t) { return Point{std::cos(t) * (1 + 0.16 * std::sin(t)), std::sin(t)}; }, x, y, w, h);
        break;
    case Shape::Star:
        traceStar(cr, x, y, w, h);
        break;
    case Shape::Heart:
        traceCurve(
            cr,
            [](double t) {
                const double s = std::sin(t);
                return Point{16 * s * s * s,
                             -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))};
            },
            x, y, w, h);
        break;
    case Shape::House:
        traceUnitPolygon(cr, {{0.5, 0}, {1, 0.46}, {0.88, 0.46}, {0.88, 1}, {0.12, 1}, {0.12, 0.46}, {0, 0.46}}, x,
                         y, w, h);
        traceUnitPolygon(cr, {{0.68, 0.06}, {0.82, 0.06}, {0.82, 0.36}, {0.68, 0.36}}, x, y, w, h);
        break;
    case Shape::Fish:
        traceUnitEllipse(cr, 0.4, 0.5, 0.4, 0.42, x, y, w, h);
        traceUnitPolygon(cr, {{0.68, 0.5}, {1, 0.14}, {0.92, 0.5}, {1, 0.86}}, x, y, w, h);
        break;
    case Shape::Tree:
        traceUnitEllipse(cr, 0.5, 0.36, 0.5, 0.36, x, y, w, h);
        traceUnitPolygon(cr, {{0.4, 0.6}, {0.6, 0.6}, {0.62, 1}, {0.38, 1}}, x, y, w, h);
        break;
    case Shape::Cloud:
        traceUnitEllipse(cr, 0.27, 0.62, 0.25, 0.36, x, y, w, h);
        traceUnitEllipse(cr, 0.52, 0.42, 0.28, 0.42, x, y, w, h);
        traceUnitEllipse(cr, 0.76, 0.6, 0.24, 0.38, x, y, w, h);
        traceRoundedRect(cr, x + w * 0.1, y + h * 0.5, w * 0.8, h * 0.5, h * 0.25);
        break;
    case Shape::Flower:
        traceFlower(cr, x, y, w, h);
        break;
    case Shape::Drop:
        traceCurve(
            cr,
            [](double t) { return Point{std::sin(t) * std::sin(t / 2), -std::cos(t)}; }, x, y, w, h);
        break;
    case Shape::Diamond:
        traceUnitPolygon(cr, {{0.24, 0}, {0.76, 0}, {1, 0.3}, {0.5, 1}, {0, 0.3}}, x, y, w, h);
        break;
    case Shape::Hexagon:
        traceHexagon(cr, x, y, w, h);
        break;
    case Shape::Triangle:
        traceUnitPolygon(cr, {{0.5, 0}, {1, 1}, {0, 1}}, x, y, w, h);
        break;
    case Shape::Mushroom:
        traceMushroom(cr, x, y, w, h);
        break;
    case Shape::Car:
        traceCar(cr, x, y, w, h);
        break;
    case Shape::Crown:
        traceUnitPolygon(cr, {{0, 0.1}, {0.26, 0.5}, {0.5, 0}, {0.74, 0.5}, {1, 0.1}, {0.92, 1}, {0.08, 1}}, x, y,
                         w, h);
        break;
    case Shape::Apple:
        traceApple(cr, x, y, w, h);
        break;
    case Shape::Square:
        traceRoundedRect(cr, x, y, w, h, std::min(w, h) * 0.2);
        break;
    }
}
