#pragma once

#include <string>

/// How many puzzles there are (categories 1..8, levels 1..3, six pieces each) and how their
/// assets are named. The asset list and the puzzle screen both spell the names through here,
/// so the pack and the game can never disagree. The formatters simply fill in the numbers
/// given: a name that does not exist is reported by the loader like any other missing asset.
class PuzzleAssetNames {
public:
    static constexpr int kCategories = 8;
    static constexpr int kLevels = 3;
    static constexpr int kPieces = 6;

    /// "category_C/C_L_N.png": the draggable picture of piece N.
    static std::string piecePicture(int category, int level, int piece);

    /// "category_C/C_L_N_0.png": the silhouette piece N is dropped on.
    static std::string outlinePicture(int category, int level, int piece);

    /// "audio/C_L_N.mp3": the spoken name of piece N.
    static std::string pieceClip(int category, int level, int piece);

    /// "common/bg_C_L.png": the picture behind the outlines.
    static std::string backgroundPicture(int category, int level);

    /// "audio/bg_C_L.mp3" for categories up to 5, "audio/bg_C.mp3" (one tune per category)
    /// above that.
    static std::string music(int category, int level);
};
