#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "game/app/PuzzleAssetNames.h"

/// Where an outline (or any other sprite laid over the background) sits, as fractions of
/// the background's on-screen width and height measured from the centre of the visible area.
struct OutlineOffset {
    double dx = 0;
    double dy = 0;
};

/// The layout numbers of one puzzle, indexed by piece number − 1.
struct LevelRecord {
    /// Uniform scale of each piece while it waits in the box.
    std::array<float, 6> boxScales{};
    /// Centre of each piece's outline over the background.
    std::array<OutlineOffset, 6> outlineOffsets{};
    /// Seconds to wait before the celebration, by the number of the piece offered last.
    std::array<float, 6> winDelays{};
};

/// The 24 puzzles' layout numbers and names as constant data; their counts and the naming
/// rules of their assets come with `PuzzleAssetNames`. Nothing writes it.
///
/// Only categories 1..8 and levels 1..3 are catalogued. Asked about anything else, the record
/// lookups answer with category 1, level 1 and the name lookups with an empty string, so no
/// caller can read past the table.
class LevelCatalogue : public PuzzleAssetNames {
public:
    /// True when (category, level) names one of the 24 puzzles.
    static bool contains(int category, int level);

    /// The record of (category, level); category 1, level 1 when not catalogued.
    static const LevelRecord& record(int category, int level);

    /// Seconds from the sixth placement to the celebration, for the piece offered last
    /// (1..6); 2 s when the piece number is outside 1..6.
    static float winDelay(int category, int level, int lastPiece);

    /// "Wild Animals" … "Flowers" for categories 1..8; empty otherwise.
    static const char* categoryName(int category);

    /// The upper-case name used in analytics labels, "WILD ANIMALS" … "FLOWERS"; empty otherwise.
    static const char* categoryLabel(int category);

    /// The point at `offset` over a background of on-screen size `background`, centred in a
    /// visible area of size `visible`: (W/2 + dx·BW, H/2 + dy·BH). The halves are single
    /// precision, the products and sums double precision, the result rounded to single.
    static engine::Vec2 placeAt(engine::Size visible, engine::Size background, OutlineOffset offset);
};
