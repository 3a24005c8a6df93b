/*
 * Answers lookups about the puzzles from constant tables: layout numbers by category and level,
 * names by category alone. Callers count from 1 and the tables from 0, so each lookup checks its
 * range and then subtracts one. The category check is shared by the name lookups and by contains,
 * which in turn guards record, and winDelay reads its number through record. Out-of-range input
 * gets a usable default instead of an error. placeAt stands apart: it reads no table and turns an
 * offset, such as one from a record, into a point on the screen.
 */
#include "game/puzzle/LevelCatalogue.h"

namespace {

// One record per puzzle, category-major: index (category − 1) · 3 + (level − 1).
// Per record: box scales, outline offsets (dx, dy), win delays — each by piece 1..6.
constexpr std::array<LevelRecord, LevelCatalogue::kCategories * LevelCatalogue::kLevels> kRecords = {{
    // Category 1, level 1.
    {{0.4f, 0.57f, 1.0f, 0.5f, 1.0f, 0.9f},
     {{{-0.233, -0.203}, {-0.008, +0.008}, {-0.32, +0.08}, {+0.237, -0.293}, {+0.19, -0.084}, {+0.334, -0.042}}},
     {3.0f, 4.0f, 4.0f, 3.0f, 5.0f, 3.0f}},
    // Category 1, level 2.
    {{0.5f, 1.0f, 1.0f, 0.8f, 0.9f, 0.9f},
     {{{+0.01, -0.18}, {-0.214, -0.308}, {+0.315, -0.071}, {+0.291, -0.26}, {-0.157, -0.062}, {-0.318, -0.098}}},
     {5.0f, 2.0f, 3.0f, 3.0f, 4.0f, 3.0f}},
    // Category 1, level 3.
    {{0.52f, 0.52f, 0.95f, 0.78f, 1.0f, 0.95f},
     {{{-0.232, -0.262}, {+0.268, -0.284}, {+0.041, -0.086}, {-0.28, +0.162}, {-0.083, +0.221}, {+0.256, -0.037}}},
     {3.0f, 3.0f, 4.0f, 2.0f, 4.0f, 3.0f}},
    // Category 2, level 1.
    {{0.7f, 0.6f, 0.9f, 0.85f, 1.0f, 0.9f},
     {{{-0.01, +0.193}, {+0.194, +0.091}, {+0.339, -0.226}, {-0.169, -0.222}, {-0.315, -0.052}, {-0.151, +0.035}}},
     {4.0f, 3.0f, 3.0f, 2.0f, 3.0f, 2.0f}},
    // Category 2, level 2.
    {{0.62f, 0.7f, 0.67f, 0.8f, 1.0f, 1.0f},
     {{{+0.253, -0.215}, {-0.073, +0.028}, {-0.238, -0.138}, {+0.082, -0.27}, {-0.344, +0.076}, {+0.304, -0.004}}},
     {2.0f, 3.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 2, level 3.
    {{0.85f, 0.85f, 0.63f, 1.0f, 0.75f, 0.63f},
     {{{-0.132, -0.235}, {+0.178, -0.238}, {+0.29, +0.008}, {+0.035, -0.285}, {+0.056, +0.117}, {-0.287, +0.043}}},
     {2.0f, 2.0f, 3.0f, 2.0f, 3.0f, 3.0f}},
    // Category 3, level 1.
    {{1.0f, 0.7f, 1.0f, 0.8f, 0.56f, 1.0f},
     {{{+0.126, -0.205}, {-0.201, -0.218}, {-0.074, +0.296}, {+0.326, -0.003}, {+0.088, +0.131}, {-0.216, +0.176}}},
     {3.0f, 2.0f, 2.0f, 4.0f, 3.0f, 3.0f}},
    // Category 3, level 2.
    {{0.62f, 1.0f, 0.95f, 1.0f, 0.85f, 0.65f},
     {{{+0.151, +0.198}, {-0.337, +0.216}, {-0.157, +0.213}, {-0.204, -0.201}, {+0.01, -0.055}, {+0.221, -0.166}}},
     {4.0f, 4.0f, 3.0f, 4.0f, 3.0f, 3.0f}},
    // Category 3, level 3.
    {{1.0f, 0.9f, 0.8f, 0.55f, 0.7f, 0.8f},
     {{{+0.237, -0.28}, {-0.019, -0.177}, {-0.103, -0.005}, {-0.313, -0.168}, {-0.27, +0.254}, {+0.073, +0.118}}},
     {3.0f, 2.0f, 3.0f, 3.0f, 3.0f, 3.0f}},
    // Category 4, level 1.
    {{0.75f, 0.52f, 0.65f, 0.65f, 0.7f, 0.55f},
     {{{+0.021, +0.314}, {+0.267, -0.249}, {-0.013, -0.148}, {-0.294, -0.165}, {+0.124, +0.03}, {-0.193, +0.051}}},
     {5.0f, 3.0f, 5.0f, 4.0f, 2.0f, 2.0f}},
    // Category 4, level 2.
    {{0.65f, 0.63f, 0.7f, 0.85f, 0.65f, 0.57f},
     {{{+0.158, -0.287}, {+0.075, +0.301}, {+0.282, -0.085}, {-0.26, +0.234}, {+0.008, +0.015}, {-0.286, -0.198}}},
     {5.0f, 5.0f, 5.0f, 5.0f, 4.0f, 4.0f}},
    // Category 4, level 3.
    {{0.8f, 0.65f, 0.52f, 0.7f, 0.9f, 0.8f},
     {{{+0.166, -0.282}, {-0.023, +0.006}, {-0.251, -0.234}, {+0.311, -0.04}, {+0.149, +0.218}, {-0.258, +0.131}}},
     {4.0f, 4.0f, 5.0f, 4.0f, 4.0f, 3.0f}},
    // Category 5, level 1.
    {{0.6f, 0.65f, 0.65f, 0.85f, 0.58f, 0.7f},
     {{{+0.054, +0.022}, {-0.302, -0.172}, {-0.089, -0.275}, {-0.3, +0.22}, {-0.044, +0.252}, {+0.285, -0.237}}},
     {3.0f, 3.0f, 5.0f, 2.0f, 2.0f, 4.0f}},
    // Category 5, level 2.
    {{0.75f, 0.68f, 0.7f, 0.9f, 1.0f, 0.56f},
     {{{-0.048, -0.262}, {+0.107, +0.252}, {-0.295, -0.125}, {-0.06, +0.015}, {-0.291, +0.174}, {+0.245, -0.116}}},
     {4.0f, 3.0f, 4.0f, 3.0f, 5.0f, 4.0f}},
    // Category 5, level 3.
    {{0.8f, 0.55f, 0.75f, 0.7f, 0.6f, 0.95f},
     {{{+0.013, -0.012}, {-0.264, -0.14}, {-0.264, +0.224}, {+0.267, -0.028}, {+0.078, +0.292}, {+0.083, -0.282}}},
     {4.0f, 4.0f, 3.0f, 4.0f, 2.0f, 2.0f}},
    // Category 6, level 1.
    {{0.74f, 0.85f, 0.75f, 0.8f, 0.75f, 0.82f},
     {{{-0.338, +0.114}, {-0.308, -0.283}, {-0.055, -0.158}, {-0.038, +0.164}, {+0.151, -0.286}, {+0.175, +0.048}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 6, level 2.
    {{0.43f, 0.7f, 0.8f, 0.72f, 0.53f, 0.87f},
     {{{-0.251, +0.126}, {-0.29, -0.288}, {-0.03, -0.271}, {+0.066, +0.132}, {+0.127, -0.206}, {+0.329, -0.16}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 6, level 3.
    {{0.75f, 0.56f, 0.6f, 0.65f, 0.7f, 0.7f},
     {{{-0.307, +0.196}, {-0.308, -0.24}, {-0.081, +0.191}, {+0.021, -0.281}, {+0.12, +0.05}, {+0.315, -0.033}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 7, level 1.
    {{1.0f, 0.75f, 0.55f, 0.5f, 1.0f, 0.85f},
     {{{-0.278, +0.15}, {-0.246, -0.137}, {-0.093, -0.176}, {+0.034, -0.189}, {+0.086, +0.157}, {+0.276, -0.017}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 7, level 2.
    {{1.0f, 1.0f, 0.85f, 0.65f, 0.8f, 1.0f},
     {{{-0.311, +0.199}, {-0.161, -0.262}, {+0.024, -0.039}, {+0.124, -0.138}, {+0.24, -0.145}, {+0.341, -0.286}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 7, level 3.
    {{1.0f, 0.8f, 1.0f, 0.75f, 1.0f, 0.65f},
     {{{-0.272, +0.113}, {-0.259, -0.182}, {-0.133, -0.063}, {+0.05, -0.176}, {+0.075, +0.09}, {+0.298, -0.053}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 8, level 1.
    {{0.9f, 0.85f, 0.9f, 0.65f, 1.0f, 0.75f},
     {{{-0.306, +0.083}, {-0.301, -0.169}, {-0.029, +0.145}, {+0.066, -0.128}, {+0.185, +0.174}, {+0.32, -0.089}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 8, level 2.
    {{0.8f, 0.7f, 0.7f, 0.75f, 1.0f, 1.0f},
     {{{-0.309, -0.188}, {-0.226, +0.203}, {-0.083, +0.048}, {+0.07, +0.223}, {+0.074, -0.117}, {+0.271, +0.003}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    // Category 8, level 3.
    {{1.0f, 0.55f, 0.6f, 0.9f, 0.9f, 0.75f},
     {{{-0.251, +0.257}, {-0.271, -0.042}, {-0.111, -0.112}, {+0.04, +0.156}, {+0.156, -0.148}, {+0.313, -0.02}}},
     {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
}};

// Indexed by category − 1, so the order must match that of kLabels and of the records. An array
// with too few entries still compiles and fills the rest with null pointers, so a raised
// kCategories needs a new name here as well.
constexpr std::array<const char*, LevelCatalogue::kCategories> kNames = {
    "Wild Animals", "Farm Animals", "Birds", "Transport", "Insects", "Fruits", "Vegetables", "Flowers"};

// The same categories in the same order as kNames, kept as separate text so that no case
// conversion is needed at run time.
constexpr std::array<const char*, LevelCatalogue::kCategories> kLabels = {
    "WILD ANIMALS", "FARM ANIMALS", "BIRDS", "TRANSPORT", "INSECTS", "FRUITS", "VEGETABLES", "FLOWERS"};

// The wait used when the piece number is out of range: the shortest the catalogue has.
constexpr float kFallbackWinDelay = 2.0f;

// Categories count from 1, so 0 is outside the range just as kCategories + 1 is.
bool isCategory(int category)
{
    return category >= 1 && category <= LevelCatalogue::kCategories;
}

} // namespace

// Both numbers are checked, because a bad level alone would still give an index inside the table:
// category 1, level 4 would land on category 2, level 1.
bool LevelCatalogue::contains(int category, int level)
{
    return isCategory(category) && level >= 1 && level <= kLevels;
}

// Returns a reference into the constant table, which lasts as long as the program, so callers may
// keep it and have nothing to free.
const LevelRecord& LevelCatalogue::record(int category, int level)
{
    // The first record stands in for an unknown puzzle. A caller that must tell the two apart has
    // to ask contains first.
    if (!contains(category, level)) {
        return kRecords[0];
    }
    // Three levels per category, one after another: category 5, level 2 is (5 − 1) · 3 + 1 = 13,
    // and category 8, level 3 is 7 · 3 + 2 = 23, the last record. Reordering the table or changing
    // kLevels moves all of these.
    return kRecords[static_cast<std::size_t>((category - 1) * kLevels + (level - 1))];
}

// Two different defaults can apply. A bad piece number gives 2 s without looking at the puzzle,
// while a good piece number with an unknown puzzle reads the first record: category 0 with piece 5
// gives 5 s.
float LevelCatalogue::winDelay(int category, int level, int lastPiece)
{
    if (lastPiece < 1 || lastPiece > kPieces) {
        return kFallbackWinDelay;
    }
    // For category 5, level 2 and piece 5 this reads index 4 of that record's delays, 5 s.
    return record(category, level).winDelays[static_cast<std::size_t>(lastPiece - 1)];
}

// The result is a string constant that the caller must not free. An unknown category gives an
// empty string, not null, so the result can be used as text without a null check.
const char* LevelCatalogue::categoryName(int category)
{
    return isCategory(category) ? kNames[static_cast<std::size_t>(category - 1)] : "";
}

// Follows the same rule as categoryName, with the table of upper-case names.
const char* LevelCatalogue::categoryLabel(int category)
{
    return isCategory(category) ? kLabels[static_cast<std::size_t>(category - 1)] : "";
}

// With a visible area of 1000 × 600, a background of 1200 × 600 and the offset (−0.233, −0.203), x
// is 500 − 279.6 = 220.4 and y is 300 − 121.8 = 178.2. An offset of zero gives the centre of the
// visible area.
engine::Vec2 LevelCatalogue::placeAt(engine::Size visible, engine::Size background, OutlineOffset offset)
{
    // The centre comes from the visible area and the offset is scaled by the background, so an
    // outline stays on its spot in the picture even where the background is larger than the
    // screen.
    const float halfWidth = visible.width / 2.0f;
    const float halfHeight = visible.height / 2.0f;
    const double x = static_cast<double>(halfWidth) + offset.dx * static_cast<double>(background.width);
    const double y = static_cast<double>(halfHeight) + offset.dy * static_cast<double>(background.height);
    return {static_cast<float>(x), static_cast<float>(y)};
}
