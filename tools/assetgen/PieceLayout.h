#pragma once

#include <array>
#include <string>

class ArtworkPicture;

/// How one puzzle piece (and its outline, which has the same silhouette and size) looks.
struct PieceLook {
    const ArtworkPicture* picture = nullptr;
    int width = 0;
    int height = 0;
};

/// Picks the six pieces' pictures (see Words.h) and pixel sizes for puzzle (`category`, `level`).
/// A piece is as large as the box allows at its box scale (so it fills the box while it
/// waits there), then shrunk until it stays on screen, clear of its neighbours and mostly
/// clear of the box and the back button, in every visible area of `kVisibleAreas`.
std::array<PieceLook, 6> layOutPuzzle(int category, int level);

/// One line per puzzle with the chosen sizes, for the generator's log.
std::string describeLayout(int category, int level, const std::array<PieceLook, 6>& pieces);
