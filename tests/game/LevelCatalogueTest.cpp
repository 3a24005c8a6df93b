/*
 * Checks the level tables through the static lookups of LevelCatalogue, with no running game.
 * Category, level and piece count from 1 in the calls, while the arrays inside a LevelRecord count
 * from 0. Placement goes from a record's outline offset, a fraction of the background size,
 * through placeAt to a point in the visible area. Some tests pin single values exactly, others
 * sweep the 8 categories of 3 levels for bounds, distinct records and the fallback of numbers
 * outside the tables.
 */
#include "game/puzzle/LevelCatalogue.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Used as the visible area with a background of the same size, so the centre is (480, 320) and an
// offset of 0.1 moves a piece by 96 across or 64 up.
constexpr engine::Size kVisible{960, 640};

// One piece of one puzzle, read off all three tables at once.
struct Spot {
    int category;
    int level;
    int piece;
    float boxScale;
    double dx;
    double dy;
    float winDelay;
};

} // namespace

TEST(LevelCatalogue, FirstPieceOfFirstPuzzleWaitsSmallAndSitsLowerLeft)
{
    const LevelRecord& record = LevelCatalogue::record(1, 1);
    EXPECT_EQ(record.boxScales[0], 0.4f);
    // The expected x lies 223.68 left of the centre at 480, which is 0.233 of the width 960. The
    // expected y lies 129.92 below 320, which is 0.203 of the height 640.
    const engine::Vec2 at = LevelCatalogue::placeAt(kVisible, {960, 640}, record.outlineOffsets[0]);
    EXPECT_EQ(at.x, 256.32f);
    EXPECT_EQ(at.y, 190.08f);
}

TEST(LevelCatalogue, PlacementRoundsOnceFromDoublePrecision)
{
    // Working in single precision throughout lands one step below 172.8 here.
    const OutlineOffset offset = LevelCatalogue::record(1, 1).outlineOffsets[2];
    const engine::Vec2 at = LevelCatalogue::placeAt(kVisible, {960, 640}, offset);
    // EXPECT_EQ is needed here: EXPECT_FLOAT_EQ accepts values up to four float steps apart, so it
    // would also pass the single-precision result.
    EXPECT_EQ(at.x, 172.8f);
    EXPECT_EQ(at.y, 371.2f);
}

TEST(LevelCatalogue, PlacementScalesByBackgroundAndCentresInVisibleArea)
{
    // A background narrower than the screen: the offset is a fraction of the background,
    // the centre that of the visible area.
    const engine::Vec2 at = LevelCatalogue::placeAt({1080, 640}, {960, 600}, {-0.276, +0.24});
    // 960 * -0.276 is -264.96, added to 1080 / 2 = 540. Scaling by the visible width instead would
    // move the piece by 298.08, so this case tells the two sizes apart.
    EXPECT_FLOAT_EQ(at.x, 540 - 264.96f);
    EXPECT_FLOAT_EQ(at.y, 320 + 144.0f);
    EXPECT_EQ(LevelCatalogue::placeAt({1080, 640}, {960, 600}, {}), (engine::Vec2{540, 320}));
}

TEST(LevelCatalogue, SmallOffsetBelowCentreLine)
{
    const OutlineOffset offset = LevelCatalogue::record(2, 2).outlineOffsets[5];
    EXPECT_EQ(offset.dx, +0.304);
    EXPECT_EQ(offset.dy, -0.004);
    EXPECT_FLOAT_EQ(LevelCatalogue::placeAt(kVisible, {960, 640}, offset).y, 320 - 2.56f);
}

TEST(LevelCatalogue, WinDelayFollowsPieceOfferedLast)
{
    // Indexed by piece - 1: pieces 1 to 4 wait 5 seconds' worth of delay units, pieces 5 and 6
    // wait 4.
    const float expected[6] = {5, 5, 5, 5, 4, 4};
    for (int piece = 1; piece <= 6; ++piece) {
        EXPECT_EQ(LevelCatalogue::winDelay(4, 2, piece), expected[piece - 1]) << "piece " << piece;
    }
    for (int category = 6; category <= 8; ++category) {
        for (int level = 1; level <= 3; ++level) {
            for (int piece = 1; piece <= 6; ++piece) {
                EXPECT_EQ(LevelCatalogue::winDelay(category, level, piece), 2.0f)
                    << category << "/" << level << "/" << piece;
            }
        }
    }
}

TEST(LevelCatalogue, MusicChangesWithLevelOnlyUpToCategoryFive)
{
    // Up to category 5 the file name carries category and level. From category 6 on, the level
    // drops out of the name, so the three levels share one track.
    EXPECT_EQ(LevelCatalogue::music(1, 3), "audio/bg_1_3.mp3");
    EXPECT_EQ(LevelCatalogue::music(2, 3), "audio/bg_2_3.mp3");
    EXPECT_EQ(LevelCatalogue::music(5, 1), "audio/bg_5_1.mp3");
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(LevelCatalogue::music(6, level), "audio/bg_6.mp3");
        EXPECT_EQ(LevelCatalogue::music(8, level), "audio/bg_8.mp3");
    }
}

TEST(LevelCatalogue, AssetNamesOfOnePiece)
{
    EXPECT_EQ(LevelCatalogue::piecePicture(3, 2, 4), "category_3/3_2_4.png");
    EXPECT_EQ(LevelCatalogue::outlinePicture(3, 2, 4), "category_3/3_2_4_0.png");
    EXPECT_EQ(LevelCatalogue::pieceClip(3, 2, 4), "audio/3_2_4.mp3");
    EXPECT_EQ(LevelCatalogue::backgroundPicture(3, 2), "common/bg_3_2.png");
    EXPECT_EQ(LevelCatalogue::music(3, 2), "audio/bg_3_2.mp3");
}

TEST(LevelCatalogue, CategoryNames)
{
    const std::pair<int, std::string> names[] = {
        {1, "Wild Animals"}, {4, "Transport"}, {7, "Vegetables"}, {8, "Flowers"}};
    for (const auto& [category, name] : names) {
        EXPECT_EQ(LevelCatalogue::categoryName(category), name);
    }
    EXPECT_STREQ(LevelCatalogue::categoryLabel(1), "WILD ANIMALS");
    EXPECT_STREQ(LevelCatalogue::categoryLabel(2), "FARM ANIMALS");
    EXPECT_STREQ(LevelCatalogue::categoryLabel(8), "FLOWERS");
    // A category outside 1 to 8 gives an empty string, not a null pointer: EXPECT_STREQ treats
    // null and "" as different.
    EXPECT_STREQ(LevelCatalogue::categoryName(0), "");
    EXPECT_STREQ(LevelCatalogue::categoryLabel(9), "");
}

TEST(LevelCatalogue, SpotValuesFromEveryCategory)
{
    const Spot spots[] = {
        {1, 2, 2, 1.0f, -0.214, -0.308, 2},  {2, 3, 5, 0.75f, +0.056, +0.117, 3},
        {3, 1, 4, 0.8f, +0.326, -0.003, 4},  {3, 3, 2, 0.9f, -0.019, -0.177, 2},
        {4, 3, 3, 0.52f, -0.251, -0.234, 5}, {5, 2, 6, 0.56f, +0.245, -0.116, 4},
        {5, 3, 1, 0.8f, +0.013, -0.012, 4},  {6, 2, 1, 0.43f, -0.251, +0.126, 2},
        {7, 3, 5, 1.0f, +0.075, +0.09, 2},   {8, 1, 6, 0.75f, +0.32, -0.089, 2},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(testing::Message() << spot.category << "/" << spot.level << "/" << spot.piece);
        const LevelRecord& record = LevelCatalogue::record(spot.category, spot.level);
        // Pieces count from 1 and the record's arrays from 0, so piece 6 is read at index 5.
        // winDelay below takes the piece number itself and does that shift on its own.
        const auto index = static_cast<std::size_t>(spot.piece - 1);
        EXPECT_EQ(record.boxScales[index], spot.boxScale);
        EXPECT_EQ(record.outlineOffsets[index].dx, spot.dx);
        EXPECT_EQ(record.outlineOffsets[index].dy, spot.dy);
        EXPECT_EQ(LevelCatalogue::winDelay(spot.category, spot.level, spot.piece), spot.winDelay);
    }
}

TEST(LevelCatalogue, EveryPuzzleIsItsOwnAndWithinBounds)
{
    // Holds the first outline offset of each puzzle. A set drops duplicates, so two records with
    // the same first offset, or a puzzle that fell back to record (1, 1), leave it short of 8 * 3
    // = 24 entries.
    std::set<std::pair<double, double>> firstOutlines;
    for (int category = 1; category <= 8; ++category) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(testing::Message() << category << "/" << level);
            const LevelRecord& record = LevelCatalogue::record(category, level);
            firstOutlines.insert({record.outlineOffsets[0].dx, record.outlineOffsets[0].dy});
            for (int i = 0; i < 6; ++i) {
                EXPECT_GT(record.boxScales[i], 0.0f);
                EXPECT_LE(record.boxScales[i], 1.0f);
                EXPECT_LE(std::abs(record.outlineOffsets[i].dx), 0.35);
                EXPECT_LE(std::abs(record.outlineOffsets[i].dy), 0.35);
                EXPECT_GE(record.winDelays[i], 2.0f);
                EXPECT_LE(record.winDelays[i], 5.0f);
            }
        }
    }
    EXPECT_EQ(firstOutlines.size(), 24u) << "two puzzles share a record";
}

TEST(LevelCatalogue, UncataloguedPuzzlesFallBackToTheFirst)
{
    // Addresses are compared, not contents: a fallback must return the very record of puzzle (1,
    // 1), so record has to hand out references to lasting storage.
    const LevelRecord* first = &LevelCatalogue::record(1, 1);
    EXPECT_FALSE(LevelCatalogue::contains(1, 0));
    EXPECT_TRUE(LevelCatalogue::contains(8, 3));
    EXPECT_EQ(&LevelCatalogue::record(0, 1), first);
    EXPECT_EQ(&LevelCatalogue::record(9, 2), first);
    EXPECT_EQ(&LevelCatalogue::record(3, 0), first);
    EXPECT_EQ(&LevelCatalogue::record(3, 4), first);
    // A piece outside 1 to 6 gets 2, even in a puzzle whose own delays are 5 and 4, so the value
    // is not borrowed from a neighbouring piece.
    EXPECT_EQ(LevelCatalogue::winDelay(4, 2, 0), 2.0f);
    EXPECT_EQ(LevelCatalogue::winDelay(4, 2, 7), 2.0f);
}
