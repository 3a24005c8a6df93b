#include "PuzzleArt.h"

#include <cstdio>

#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "PieceArt.h"
#include "Scenery.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

void drawPiecesOf(AssetSink& sink, int category, int level, bool logLayout)
{
    const auto looks = layOutPuzzle(category, level);
    if (logLayout) {
        std::printf("%s\n", describeLayout(category, level, looks).c_str());
    }
    for (int n = 1; n <= LevelCatalogue::kPieces; ++n) {
        const PieceLook& look = looks[static_cast<std::size_t>(n - 1)];
        Canvas piece(look.width, look.height);
        pieceart::paintPiece(piece.cr(), look, 0, 0, look.width, look.height);
        sink.savePng(LevelCatalogue::piecePicture(category, level, n), piece);
        Canvas outline(look.width, look.height);
        pieceart::paintOutline(outline.cr(), look, 0, 0, look.width, look.height);
        sink.savePng(LevelCatalogue::outlinePicture(category, level, n), outline);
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
