#include "Silhouette.h"

#include <algorithm>

Silhouette::Silhouette(cairo_surface_t* surface) : cells_(static_cast<std::size_t>(kGrid * kGrid), 0)
{
    const double w = cairo_image_surface_get_width(surface);
    const double h = cairo_image_surface_get_height(surface);
    cairo_surface_t* grid = cairo_image_surface_create(CAIRO_FORMAT_A8, kGrid, kGrid);
    cairo_t* cr = cairo_create(grid);
    const double scale = kGrid / std::max(w, h);
    cairo_translate(cr, (kGrid - w * scale) / 2, (kGrid - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(grid);
    const unsigned char* data = cairo_image_surface_get_data(grid);
    const int stride = cairo_image_surface_get_stride(grid);
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            cells_[static_cast<std::size_t>(y * kGrid + x)] = data[y * stride + x] >= 128 ? 1 : 0;
        }
    }
    cairo_surface_destroy(grid);
}

double Silhouette::likeness(const Silhouette& other) const
{
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        both += cells_[i] & other.cells_[i];
        either += cells_[i] | other.cells_[i];
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

ClosestPair closestPair(const std::vector<Silhouette>& shapes)
{
    ClosestPair closest;
    closest.likeness = -1;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const double likeness = shapes[i].likeness(shapes[j]);
            if (likeness > closest.likeness) {
                closest = {static_cast<int>(i), static_cast<int>(j), likeness};
            }
        }
    }
    return closest;
}
