#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "Colour.h"

/// How a piece of text looks: size in pixels, fill, and an optional outline around the letters.
struct TextStyle {
    double size = 24;
    Colour fill = kWhite;
    Colour outline = kInk;
    double outlineWidth = 0;
};

/// The one font the artwork is lettered in, loaded from its file so that the pictures do not
/// depend on the machine's font configuration. Hinting is off, so the same file gives the
/// same pixels everywhere.
class Typeface {
public:
    /// Loads the font file; `ok()` tells whether that worked.
    explicit Typeface(const std::string& fontFile);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool ok() const { return face_ != nullptr; }
    /// Width of `text` at `size`, in pixels.
    double width(cairo_t* cr, const std::string& text, double size) const;
    /// The largest size up to `maxSize` at which `text` fits in `maxWidth` × `maxHeight`.
    double fit(cairo_t* cr, const std::string& text, double maxWidth, double maxHeight, double maxSize) const;
    /// Draws one line of text with its ink centred on (cx, cy).
    void draw(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) const;
    /// Breaks `text` into lines no wider than `maxWidth` at `size` (a single long word stays whole).
    std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double size, double maxWidth) const;
    /// Width of the widest of `lines` at `size`.
    double widest(cairo_t* cr, const std::vector<std::string>& lines, double size) const;
    /// Draws lines centred on `cx`, the block's middle at `cy`, one `lineHeight` apart.
    void drawLines(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy, double lineHeight,
                   const TextStyle& style) const;

private:
    void select(cairo_t* cr, double size) const;

    void* library_ = nullptr; // FT_Library, kept opaque to spare includers FreeType's headers
    void* ftFace_ = nullptr;  // FT_Face
    cairo_font_face_t* face_ = nullptr;
};
