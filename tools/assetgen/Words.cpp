#include "Words.h"

#include <array>

namespace words {

namespace {

using Puzzle = std::array<const char*, 6>;

// Per category, three puzzles of six pieces, in piece order 1..6.
constexpr std::array<std::array<Puzzle, 3>, 8> kPieces = {{
    {{{"lion", "zebra", "elephant", "giraffe", "monkey", "tiger"},
      {"hippo", "rhino", "bear", "kangaroo", "crocodile", "gorilla"},
      {"panda", "koala", "leopard", "camel", "wolf", "fox"}}},
    {{{"cow", "pig", "sheep", "horse", "hen", "duck"},
      {"goat", "donkey", "rooster", "rabbit", "goose", "dog"},
      {"cat", "turkey", "lamb", "calf", "pony", "chick"}}},
    {{{"parrot", "owl", "eagle", "robin", "penguin", "swan"},
      {"flamingo", "peacock", "pigeon", "crow", "toucan", "stork"},
      {"sparrow", "pelican", "ostrich", "woodpecker", "seagull", "hummingbird"}}},
    {{{"bus", "train", "car", "plane", "boat", "bicycle"},
      {"truck", "helicopter", "tractor", "ship", "taxi", "rocket"},
      {"scooter", "submarine", "ambulance", "fire engine", "motorbike", "tram"}}},
    {{{"bee", "butterfly", "ladybird", "ant", "dragonfly", "grasshopper"},
      {"beetle", "caterpillar", "cricket", "moth", "wasp", "firefly"},
      {"fly", "bumblebee", "mantis", "cicada", "stick insect", "termite"}}},
    {{{"apple", "banana", "orange", "pear", "grapes", "strawberry"},
      {"cherry", "lemon", "pineapple", "watermelon", "mango", "peach"},
      {"plum", "kiwi", "coconut", "blueberry", "raspberry", "apricot"}}},
    {{{"carrot", "potato", "tomato", "onion", "pepper", "broccoli"},
      {"cucumber", "pumpkin", "peas", "corn", "cabbage", "lettuce"},
      {"aubergine", "beetroot", "garlic", "radish", "cauliflower", "leek"}}},
    {{{"rose", "tulip", "daisy", "sunflower", "lily", "poppy"},
      {"daffodil", "lavender", "orchid", "iris", "pansy", "lotus"},
      {"bluebell", "marigold", "violet", "dandelion", "crocus", "carnation"}}},
}};

constexpr std::array<const char*, 8> kCategories = {"Wild Animals", "Farm Animals", "Birds", "Transport",
                                                    "Insects",      "Fruits",       "Vegetables", "Flowers"};

constexpr std::array<const char*, 3> kCheers = {"Well done!", "Great job!", "Hooray!"};

constexpr std::array<App, kAppCount> kApps = {{
    {"Marbletoft", "Roll, bounce and match bright marbles", 0x7B2CBF},
    {"Puddle Jump", "Splash through rainy-day counting games", 0x0096C7},
    {"Little Lantern", "Bedtime stories that glow", 0xF4A261},
    {"Wren", "Sing along with the little birds", 0x52B788},
    {"Tumble Cove", "Picture puzzles for little hands", 0xFF6B6B},
    {"Pebble Pals", "Build a beach of friendly pebbles", 0x8D99AE},
    {"Tessel", "Mosaic patterns to tap and colour", 0xE76F51},
    {"Kite Hill", "Draw a kite and fly it high", 0x3A86FF},
    {"Maple Drum", "Tap out rhythms with the forest band", 0xBC6C25},
    {"Snowdrop Lane", "Dress up for every season", 0x48CAE4},
}};

constexpr std::array<FocusArea, kFocusAreaCount> kFocusAreas = {{
    {"Fun and Engagement",
     "Bright pictures, friendly voices and happy cheers keep little ones playing and smiling.", 0xFF8C42},
    {"Language Skills", "Every piece says its name out loud, so children hear new words and learn them as they play.",
     0x3A86FF},
    {"Cognitive Skills", "Matching each shape to its outline builds sorting, memory and problem solving.", 0x8338EC},
    {"Hand-Eye Coordination", "Dragging a piece onto its place trains careful, steady finger movements.", 0x06A77D},
    {"Concentration", "One piece at a time helps children stay with a task and see it through to the end.",
     0xFF006E},
    {"Active Learners", "Children explore animals, vehicles, fruits and flowers at their own pace.", 0xFFB703},
}};

bool inRange(int value, int last)
{
    return value >= 1 && value <= last;
}

} // namespace

const char* pieceName(int category, int level, int piece)
{
    if (!inRange(category, 8) || !inRange(level, 3) || !inRange(piece, 6)) {
        return "";
    }
    return kPieces[category - 1][level - 1][piece - 1];
}

const char* categoryName(int category)
{
    return inRange(category, 8) ? kCategories[category - 1] : "";
}

const char* cheer(int number)
{
    return inRange(number, 3) ? kCheers[number - 1] : "";
}

const App& app(int row)
{
    return kApps[static_cast<std::size_t>(row >= 0 && row < kAppCount ? row : 0)];
}

const FocusArea& focusArea(int number)
{
    return kFocusAreas[static_cast<std::size_t>(inRange(number, kFocusAreaCount) ? number - 1 : 0)];
}

} // namespace words
