/*
 * Measures and paints text on a cairo context with one FreeType font. The constructor loads the
 * font and wraps it for cairo, and ok() must be true before the other methods are used. Measuring
 * and drawing both go through select(), so they agree on face, size and hinting. The usual path is
 * fit() or wrap() to settle the size or the lines, then draw() or drawLines().
 */
#include "Typeface.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

Typeface::Typeface(const std::string& fontFile)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return;
    }
    // Stored before the font is opened, so that the destructor releases the library even when
    // loading the font fails.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot load the font %s\n", fontFile.c_str());
        return;
    }
    ftFace_ = face;
    face_ = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
}

Typeface::~Typeface()
{
    // Released in reverse order of creation: the cairo face uses the FreeType face, which belongs
    // to the library. The null checks cover a constructor that returned early.
    if (face_ != nullptr) {
        cairo_font_face_destroy(face_);
    }
    if (ftFace_ != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(ftFace_));
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

// Changes the context's font state, so callers bracket it with cairo_save and cairo_restore.
void Typeface::select(cairo_t* cr, double size) const
{
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let extents grow in proportion to size, which fit() relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Measures the ink rather than the advance, so trailing spaces add nothing.
double Typeface::width(cairo_t* cr, const std::string& text, double size) const
{
    cairo_save(cr);
    select(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents.width;
}

double Typeface::fit(cairo_t* cr, const std::string& text, double maxWidth, double maxHeight, double maxSize) const
{
    cairo_save(cr);
    // Measures once at size 100 and scales. Text 250 wide and 80 high, with limits 200 × 46 and
    // maxSize 60, gives min(60, 80, 57.5) = 57.5. Text without ink skips the divisions and keeps
    // maxSize.
    select(cr, 100);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    double size = maxSize;
    if (extents.width > 0) {
        size = std::min(size, 100 * maxWidth / extents.width);
    }
    if (extents.height > 0) {
        size = std::min(size, 100 * maxHeight / extents.height);
    }
    return size;
}

void Typeface::draw(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) const
{
    cairo_save(cr);
    select(cr, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centre the letters of a capital-height line, so that labels with and without
    // descenders sit at the same height.
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    const double x = cx - extents.width / 2 - extents.x_bearing;
    // y_bearing is negative above the baseline: an H 70 high with bearing -70 puts the baseline at
    // cy + 35.
    const double y = cy - capital.height / 2 - capital.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        style.outline.use(cr);
        // Doubled because the inner half of the stroke is covered by the fill that follows,
        // leaving outlineWidth visible outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    style.fill.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::vector<std::string> Typeface::wrap(cairo_t* cr, const std::string& text, double size, double maxWidth) const
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    // Greedy: a word joins the line while the joined text still fits. Runs of whitespace become
    // one space, and blank text gives no lines.
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && width(cr, longer, size) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

double Typeface::widest(cairo_t* cr, const std::vector<std::string>& lines, double size) const
{
    double most = 0;
    for (const std::string& line : lines) {
        most = std::max(most, width(cr, line, size));
    }
    return most;
}

void Typeface::drawLines(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy, double lineHeight,
                         const TextStyle& style) const
{
    const double top = cy - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        draw(cr, lines[i], cx, top + lineHeight * static_cast<double>(i), style);
    }
}
