#pragma once

#include <string>

#include <cairo.h>

/// A picture being drawn: a cairo image surface and its drawing context. Opaque canvases
/// are saved as RGB, the others as RGBA.
class Canvas {
public:
    /// A transparent (or, when `opaque`, black) canvas of `width` × `height` pixels.
    Canvas(int width, int height, bool opaque = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// The drawing context; the canvas owns it.
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Writes the canvas as a PNG file; false (and a message on stderr) when that fails.
    bool writePng(const std::string& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
