/*
 * Paints the puzzles' pictures: for each category and level a background, the pieces and one
 * outline per piece. A puzzle's layout is worked out first, its outlines are painted from that and
 * compared with one another, and then pieces and outlines are handed to the sink. Outlines that
 * are too alike are reported to the sink without stopping the drawing, so one run can report
 * several puzzles.
 */
#include "PuzzleArt.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "PieceArt.h"
#include "Scenery.h"
#include "Silhouette.h"
#include "Words.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

using Outlines = std::vector<std::unique_ptr<Canvas>>;

Outlines drawOutlines(const std::array<PieceLook, 6>& looks)
{
    Outlines outlines;
    for (const PieceLook& look : looks) {
        auto outline = std::make_unique<Canvas>(look.width, look.height);
        pieceart::paintOutline(outline->cr(), look, 0, 0, look.width, look.height);
        // Cairo may hold drawing back; the flush completes it before the surface's pixels are read
        // directly.
        cairo_surface_flush(outline->surface());
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

// Fails the pack when two of the puzzle's outlines are too alike for a child to tell which
// one a piece belongs on; `log` prints the closest pair either way.
void checkOutlines(AssetSink& sink, int category, int level, const Outlines& outlines, bool log)
{
    std::vector<Silhouette> shapes;
    for (const auto& outline : outlines) {
        shapes.emplace_back(outline->surface());
    }
    const ClosestPair closest = closestPair(shapes);
    // `closest` counts shapes from 0 while the names count pieces from 1, so shape 0 is piece 1.
    const char* first = words::pieceName(category, level, closest.first + 1);
    const char* second = words::pieceName(category, level, closest.second + 1);
    char line[160];
    std::snprintf(line, sizeof line, "puzzle %d_%d: outlines of %s and %s alike by %.3f", category, level, first,
                  second, closest.likeness);
    if (log) {
        std::printf("%s\n", line);
    }
    // A likeness equal to the limit still passes.
    if (closest.likeness > kMaxLikeness) {
        char bound[48];
        std::snprintf(bound, sizeof bound, " (more than %.2f)", kMaxLikeness);
        sink.fail(std::string(line) + bound);
    }
}

// Piece `n` and its outline are painted from the same `looks[n - 1]` on canvases of the same size,
// so the two pictures match in size.
void drawPiecesOf(AssetSink& sink, int category, int level, bool logLayout)
{
    const auto looks = layOutPuzzle(category, level);
    if (logLayout) {
        std::printf("%s\n", describeLayout(category, level, looks).c_str());
    }
    const Outlines outlines = drawOutlines(looks);
    checkOutlines(sink, category, level, outlines, logLayout);
    for (int n = 1; n <= LevelCatalogue::kPieces; ++n) {
        const PieceLook& look = looks[static_cast<std::size_t>(n - 1)];
        Canvas piece(look.width, look.height);
        pieceart::paintPiece(piece.cr(), look, 0, 0, look.width, look.height);
        sink.savePng(LevelCatalogue::piecePicture(category, level, n), piece);
        sink.savePng(LevelCatalogue::outlinePicture(category, level, n), *outlines[static_cast<std::size_t>(n - 1)]);
    }
}

} // namespace

void drawPuzzles(AssetSink& sink, const Typeface&, bool logLayout)
{
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            Canvas background(kBackgroundWidth, kBackgroundHeight, true);
            scenery::paintPuzzleScene(background.cr(), c, l, kBackgroundWidth, kBackgroundHeight);
            sink.savePng(LevelCatalogue::backgroundPicture(c, l), background);
            drawPiecesOf(sink, c, l, logLayout);
        }
    }
}

// Lays each puzzle out afresh and passes `true`, so that the closest pair is printed even when the
// check succeeds.
void checkPuzzleOutlines(AssetSink& sink)
{
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            checkOutlines(sink, c, l, drawOutlines(layOutPuzzle(c, l)), true);
        }
    }
}
