/*
 * Fills asset path patterns with the category, level and piece numbers given, without checking
 * them against the ranges.
 */
#include "game/app/PuzzleAssetNames.h"

#include <cstdio>

namespace {

// Categories above this one have a single tune shared by their three levels.
constexpr int kLastCategoryWithLevelMusic = 5;

template <typename... Numbers>
std::string formatName(const char* pattern, Numbers... numbers)
{
    // The longest pattern has 18 fixed characters and four 32-bit numbers of at most 11 characters
    // each, so 62 plus the terminator fits.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, numbers...);
    // A formatting error gives an empty name.
    return length < 0 ? std::string() : std::string(buffer);
}

} // namespace

std::string PuzzleAssetNames::piecePicture(int category, int level, int piece)
{
    return formatName("category_%d/%d_%d_%d.png", category, category, level, piece);
}

std::string PuzzleAssetNames::outlinePicture(int category, int level, int piece)
{
    return formatName("category_%d/%d_%d_%d_0.png", category, category, level, piece);
}

std::string PuzzleAssetNames::pieceClip(int category, int level, int piece)
{
    return formatName("audio/%d_%d_%d.mp3", category, level, piece);
}

std::string PuzzleAssetNames::backgroundPicture(int category, int level)
{
    return formatName("common/bg_%d_%d.png", category, level);
}

std::string PuzzleAssetNames::music(int category, int level)
{
    // Category 5, level 2 gives audio/bg_5_2.mp3; category 6 gives audio/bg_6.mp3 whatever the
    // level.
    if (category <= kLastCategoryWithLevelMusic) {
        return formatName("audio/bg_%d_%d.mp3", category, level);
    }
    return formatName("audio/bg_%d.mp3", category);
}
