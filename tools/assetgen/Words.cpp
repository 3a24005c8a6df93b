#include "Words.h"

#include <array>

namespace words {

namespace {

// A piece's word and the code of the artwork picture that shows it.
struct Piece {
    const char* name;
    const char* picture;
};
using Puzzle = std::array<Piece, 6>;

// Per category, three puzzles of six pieces, in piece order 1..6. Every word has a picture
// in the artwork set, and no picture is used twice.
constexpr std::array<std::array<Puzzle, 3>, 8> kPieces = {{
    {{{{{"lion", "1f981"}, {"zebra", "1f993"}, {"elephant", "1f418"}, {"giraffe", "1f992"}, {"monkey", "1f412"},
        {"tiger", "1f405"}}},
      {{{"hippo", "1f99b"}, {"rhino", "1f98f"}, {"bear", "1f43b"}, {"kangaroo", "1f998"}, {"crocodile", "1f40a"},
        {"gorilla", "1f98d"}}},
      {{{"panda", "1f43c"}, {"koala", "1f428"}, {"leopard", "1f406"}, {"camel", "1f42a"}, {"wolf", "1f43a"},
        {"fox", "1f98a"}}}}},
    {{{{{"cow", "1f404"}, {"pig", "1f416"}, {"sheep", "1f411"}, {"horse", "1f40e"}, {"hen", "1f414"},
        {"dog", "1f415"}}},
      {{{"goat", "1f410"}, {"donkey", "1facf"}, {"rabbit", "1f407"}, {"cat", "1f408"}, {"mouse", "1f401"},
        {"rooster", "1f413"}}},
      {{{"ram", "1f40f"}, {"llama", "1f999"}, {"boar", "1f417"}, {"ox", "1f402"}, {"chick", "1f424"},
        {"buffalo", "1f403"}}}}},
    {{{{{"parrot", "1f99c"}, {"owl", "1f989"}, {"eagle", "1f985"}, {"dove", "1f54a"}, {"penguin", "1f427"},
        {"swan", "1f9a2"}}},
      {{{"flamingo", "1f9a9"}, {"peacock", "1f99a"}, {"dodo", "1f9a4"}, {"bluebird", "1f426"},
        {"blackbird", "1f426-200d-2b1b"}, {"goose", "1fabf"}}},
      {{{"duck", "1f986"}, {"turkey", "1f983"}, {"hatching chick", "1f423"}, {"feather", "1fab6"},
        {"nest", "1faba"}, {"egg", "1f95a"}}}}},
    {{{{{"bus", "1f68c"}, {"train", "1f686"}, {"car", "1f697"}, {"plane", "2708"}, {"boat", "26f5"},
        {"bicycle", "1f6b2"}}},
      {{{"truck", "1f69a"}, {"helicopter", "1f681"}, {"tractor", "1f69c"}, {"ship", "1f6a2"}, {"taxi", "1f695"},
        {"rocket", "1f680"}}},
      {{{"scooter", "1f6f4"}, {"canoe", "1f6f6"}, {"ambulance", "1f691"}, {"fire engine", "1f692"},
        {"motorbike", "1f3cd"}, {"tram", "1f68a"}}}}},
    {{{{{"bee", "1f41d"}, {"butterfly", "1f98b"}, {"ladybird", "1f41e"}, {"ant", "1f41c"}, {"cricket", "1f997"},
        {"beetle", "1fab2"}}},
      {{{"caterpillar", "1f41b"}, {"fly", "1fab0"}, {"mosquito", "1f99f"}, {"cockroach", "1fab3"},
        {"worm", "1fab1"}, {"spider", "1f577"}}},
      {{{"snail", "1f40c"}, {"scorpion", "1f982"}, {"web", "1f578"}, {"honey", "1f36f"}, {"leaf", "1f343"},
        {"lizard", "1f98e"}}}}},
    {{{{{"apple", "1f34e"}, {"banana", "1f34c"}, {"orange", "1f34a"}, {"pear", "1f350"}, {"grapes", "1f347"},
        {"strawberry", "1f353"}}},
      {{{"cherry", "1f352"}, {"lemon", "1f34b"}, {"pineapple", "1f34d"}, {"watermelon", "1f349"},
        {"mango", "1f96d"}, {"peach", "1f351"}}},
      {{{"kiwi", "1f95d"}, {"coconut", "1f965"}, {"blueberry", "1fad0"}, {"melon", "1f348"},
        {"green apple", "1f34f"}, {"olive", "1fad2"}}}}},
    {{{{{"carrot", "1f955"}, {"potato", "1f954"}, {"tomato", "1f345"}, {"onion", "1f9c5"}, {"pepper", "1fad1"},
        {"broccoli", "1f966"}}},
      {{{"cucumber", "1f952"}, {"corn", "1f33d"}, {"peas", "1fadb"}, {"lettuce", "1f96c"},
        {"aubergine", "1f346"}, {"garlic", "1f9c4"}}},
      {{{"chilli", "1f336"}, {"mushroom", "1f344"}, {"sweet potato", "1f360"}, {"ginger", "1fada"},
        {"beans", "1fad8"}, {"avocado", "1f951"}}}}},
    {{{{{"rose", "1f339"}, {"tulip", "1f337"}, {"daisy", "1f33c"}, {"sunflower", "1f33b"}, {"hibiscus", "1f33a"},
        {"cherry blossom", "1f338"}}},
      {{{"lotus", "1fab7"}, {"hyacinth", "1fabb"}, {"bouquet", "1f490"}, {"cactus", "1f335"},
        {"clover", "1f340"}, {"seedling", "1f331"}}},
      {{{"tree", "1f333"}, {"palm tree", "1f334"}, {"fir tree", "1f332"}, {"maple leaf", "1f341"},
        {"potted plant", "1fab4"}, {"herb", "1f33f"}}}}},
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
    return kPieces[category - 1][level - 1][piece - 1].name;
}

const char* piecePicture(int category, int level, int piece)
{
    if (!inRange(category, 8) || !inRange(level, 3) || !inRange(piece, 6)) {
        return "";
    }
    return kPieces[category - 1][level - 1][piece - 1].picture;
}

const char* categoryName(int category)
{
    return inRange(category, 8) ? kCategories[category - 1] : "";
}

const char* cheer(int number)
{
    return inRange(number, 3) ? kCheers[number - 1] : "";
}

const char* artCredit()
{
    return "Pictures: Twemoji, \u00A9 Twitter, Inc. and other contributors, CC-BY 4.0";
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
