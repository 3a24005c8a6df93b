/*
 * Draws a contact sheet of all puzzle pieces as a grid, one row per puzzle and one column per
 * piece. Each row runs the layout afresh and paints the pieces directly, so no finished piece
 * files are needed. Pieces are enlarged or reduced to fit their cells, so the sheet shows shapes
 * and names but not relative sizes.
 */
#include "PieceSheet.h"

#include <algorithm>
#include <string>

#include "Canvas.h"
#include "PieceArt.h"
#include "PieceLayout.h"
#include "Typeface.h"
#include "Words.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

constexpr int kCell = 170;
constexpr int kLabelHeight = 26;
constexpr int kRowHeader = 170;

} // namespace

bool writePieceSheet(const std::string& file, const Typeface& font)
{
    const int rows = LevelCatalogue::kCategories * LevelCatalogue::kLevels;
    Canvas canvas(kRowHeader + LevelCatalogue::kPieces * kCell, rows * (kCell + kLabelHeight), true);
    cairo_t* cr = canvas.cr();
    Colour::hex(0xDCE8F0).use(cr);
    cairo_paint(cr);
    TextStyle style;
    style.size = 17;
    style.fill = kInk;
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            // With three levels per category, category 2 level 1 is row 3 and starts at 3 * 196 =
            // 588.
            const int top = ((c - 1) * LevelCatalogue::kLevels + (l - 1)) * (kCell + kLabelHeight);
            font.draw(cr, std::string(words::categoryName(c)) + " " + std::to_string(l), kRowHeader / 2.0,
                      top + kCell / 2.0, style);
            const auto looks = layOutPuzzle(c, l);
            for (int n = 0; n < LevelCatalogue::kPieces; ++n) {
                const PieceLook& look = looks[static_cast<std::size_t>(n)];
                // The longer side becomes 154, leaving 8 free at either end: a 200x100 piece is
                // drawn 154x77.
                const double scale = (kCell - 16.0) / std::max(look.width, look.height);
                const double w = look.width * scale;
                const double h = look.height * scale;
                const double x = kRowHeader + n * kCell;
                pieceart::paintPiece(cr, look, x + (kCell - w) / 2, top + (kCell - h) / 2, w, h);
                font.draw(cr, words::pieceName(c, l, n + 1), x + kCell / 2.0, top + kCell + kLabelHeight / 2.0 - 4,
                          style);
            }
        }
    }
    return canvas.writePng(file);
}
