/*
 * Holds the pack's built-in English words, picture codes and colours, and looks words up by key in
 * the language in use. The constant tables are flattened once into a map from key to text, and the
 * accessors for names, cheers and taglines build such a key and pass it to text(). That asks the
 * table set by useLanguage first and falls back to the English map. Picture codes, app records and
 * focus area records come straight from the constant tables, so a change of language leaves them
 * as they are. The chosen table is one shared pointer, so it has to be set before the words are
 * asked for.
 */
#include "Words.h"

#include <array>

#include "game/words/WordTable.h"

namespace words {

namespace {

// A piece's word and the code of the artwork picture that shows it.
struct Piece {
    // Goes into the English map as the text of a "piece." key; a language table replaces it when
    // shown or spoken, while the picture code stays the same for all languages.
    const char* name;
    const char* picture;
};
using Puzzle = std::array<Piece, 6>;

// Per category, three puzzles of six pieces, in piece order 1..6 (the first three of level 1
// are also the pictures on the category's card). Every piece is what its name says and
// belongs to its category; no picture is used twice. Codes starting "own-" are pictures the
// artwork set lacks (OwnArtwork.h). Within a puzzle the outlines differ enough to tell apart
// (the generator checks it): the set's round fruits, its animal heads and its vans and trucks
// are spread over the three puzzles of their category.
constexpr std::array<std::array<Puzzle, 3>, 8> kPieces = {{
    {{{{{"lion", "1f981"}, {"zebra", "1f993"}, {"tiger", "1f405"}, {"camel", "1f42a"}, {"hippo", "1f99b"},
        {"fox", "1f98a"}}},
      {{{"elephant", "1f418"}, {"gorilla", "1f98d"}, {"rhino", "1f98f"}, {"monkey", "1f412"}, {"koala", "1f428"},
        {"wolf", "1f43a"}}},
      {{{"panda", "1f43c"}, {"leopard", "1f406"}, {"crocodile", "1f40a"}, {"snake", "1f40d"},
        {"giraffe", "1f992"}, {"kangaroo", "1f998"}}}}},
    {{{{{"cow", "1f404"}, {"pig", "1f416"}, {"dog", "1f415"}, {"goat", "1f410"}, {"rooster", "1f413"},
        {"black sheep", "own-black-sheep"}}},
      {{{"sheep", "1f411"}, {"horse", "1f40e"}, {"cat", "1f408"}, {"mouse", "1f401"}, {"ox", "1f402"},
        {"llama", "1f999"}}},
      {{{"hen", "1f414"}, {"rabbit", "1f407"}, {"donkey", "1facf"}, {"chick", "1f424"}, {"ram", "1f40f"},
        {"buffalo", "1f403"}}}}},
    {{{{{"parrot", "1f99c"}, {"bluebird", "own-bluebird"}, {"duck", "1f986"}, {"turkey", "1f983"},
        {"dodo", "1f9a4"}, {"hatching chick", "1f423"}}},
      {{{"owl", "1f989"}, {"eagle", "1f985"}, {"peacock", "1f99a"}, {"swan", "1f9a2"},
        {"blackbird", "1f426-200d-2b1b"}, {"macaw", "own-macaw"}}},
      {{{"flamingo", "1f9a9"}, {"penguin", "1f427"}, {"dove", "1f54a"}, {"goose", "1fabf"},
        {"canary", "own-canary"}, {"black swan", "own-black-swan"}}}}},
    {{{{{"car", "1f697"}, {"train", "1f686"}, {"boat", "26f5"}, {"rocket", "1f680"}, {"truck", "1f69a"},
        {"canoe", "1f6f6"}}},
      {{{"bus", "1f68c"}, {"tractor", "1f69c"}, {"ambulance", "1f691"}, {"taxi", "1f695"}, {"ship", "1f6a2"},
        {"motorbike", "1f3cd"}}},
      {{{"plane", "2708"}, {"helicopter", "1f681"}, {"bicycle", "1f6b2"}, {"fire engine", "1f692"},
        {"tram", "1f68a"}, {"scooter", "1f6f4"}}}}},
    {{{{{"butterfly", "1f98b"}, {"ladybird", "1f41e"}, {"caterpillar", "1f41b"}, {"dragonfly", "own-dragonfly"},
        {"wasp", "own-wasp"}, {"grasshopper", "own-grasshopper"}}},
      {{{"bee", "1f41d"}, {"ant", "1f41c"}, {"beetle", "1fab2"}, {"mosquito", "1f99f"}, {"moth", "own-moth"},
        {"bumblebee", "own-bumblebee"}}},
      {{{"cricket", "1f997"}, {"fly", "1fab0"}, {"cockroach", "1fab3"}, {"stag beetle", "own-stag-beetle"},
        {"firefly", "own-firefly"}, {"monarch butterfly", "own-monarch"}}}}},
    {{{{{"apple", "1f34e"}, {"grapes", "1f347"}, {"strawberry", "1f353"}, {"mango", "1f96d"},
        {"blueberries", "1fad0"}, {"coconut", "1f965"}}},
      {{{"orange", "1f34a"}, {"pear", "1f350"}, {"cherries", "1f352"}, {"lemon", "1f34b"}, {"kiwi", "1f95d"},
        {"olives", "1fad2"}}},
      {{{"banana", "1f34c"}, {"pineapple", "1f34d"}, {"watermelon", "1f349"}, {"peach", "1f351"},
        {"melon", "own-melon"}, {"papaya", "own-papaya"}}}}},
    {{{{{"carrot", "1f955"}, {"pepper", "1fad1"}, {"cucumber", "1f952"}, {"aubergine", "1f346"},
        {"chilli", "1f336"}, {"ginger", "1fada"}}},
      {{{"tomato", "1f345"}, {"potato", "1f954"}, {"peas", "1fadb"}, {"lettuce", "1f96c"}, {"garlic", "1f9c4"},
        {"beans", "1fad8"}}},
      {{{"corn", "1f33d"}, {"broccoli", "1f966"}, {"onion", "1f9c5"}, {"mushroom", "1f344"},
        {"sweet potato", "1f360"}, {"avocado", "1f951"}}}}},
    {{{{{"rose", "1f339"}, {"tulip", "1f337"}, {"sunflower", "1f33b"}, {"pansy", "own-pansy"},
        {"lotus", "1fab7"}, {"buttercup", "own-buttercup"}}},
      {{{"daisy", "1f33c"}, {"poppy", "own-poppy"}, {"dandelion", "own-dandelion"},
        {"cherry blossom", "1f338"}, {"forget-me-not", "own-forget-me-not"}, {"bouquet", "1f490"}}},
      {{{"daffodil", "own-daffodil"}, {"bluebell", "own-bluebell"}, {"lily", "own-lily"},
        {"hibiscus", "1f33a"}, {"hyacinth", "1fabb"}, {"lavender", "own-lavender"}}}}},
}};

// In the same order as the outer level of kPieces: category c is entry c - 1 in both, so moving a
// name here without its puzzles would mislabel eighteen pieces.
constexpr std::array<const char*, 8> kCategories = {"Wild Animals", "Farm Animals", "Birds", "Transport",
                                                    "Insects",      "Fruits",       "Vegetables", "Flowers"};

// Cheer 1 is the first entry. makeEnglish counts to three by a literal, so a further cheer needs
// that loop changed as well.
constexpr std::array<const char*, 3> kCheers = {"Well done!", "Great job!", "Hooray!"};

// The position is the row number, and the row makes the key: row 4, this game, has its tagline
// under "ma_5.tagline". Reordering the rows therefore changes which translated line each app gets.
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

// Area n is entry n - 1, and its texts go under "bg_focusArea_n". A new order here needs the same
// new order in each language table, or titles and colours no longer belong together.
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

// For numbers that count from 1, so 0 is out of range and `last` itself is in.
bool inRange(int value, int last)
{
    return value >= 1 && value <= last;
}

// The lettered pictures' texts, under the names of the pictures that carry them.
constexpr std::array<std::array<const char*, 2>, 11> kPictureTexts = {{
    {"base_blue.heading", "For grown-ups"},
    {"base_blue.prompt", "Tap these numbers in order:"},
    {"bg_splash.tagline", "Picture puzzles for little hands"},
    {"bn_privacy", "Privacy"},
    {"bn_more", "More apps"},
    {"bn_info", "Info"},
    {"bn_comingsoon", "Coming soon"},
    {"rateus_text", "Do you like Tumble Cove?"},
    {"banner_MBT.note", "A new game from the makers of Tumble Cove"},
    {"bn_MBT_download", "Download"},
    {"appShowcase.heading", "MORE APPS"},
}};

std::map<std::string, std::string> makeEnglish()
{
    // The keys spelled here must match the ones the accessors below build, since a mismatch shows
    // up only as an empty text. Numbers in keys count from 1 and array indices from 0, so
    // "piece.2.1.3" comes from kPieces[1][0][2], "dog". The full map has 8 categories, 144 pieces,
    // 3 cheers, 12 focus texts, the credit, 10 taglines and 11 picture texts: 189 entries.
    std::map<std::string, std::string> table;
    for (int c = 1; c <= 8; ++c) {
        table["category." + std::to_string(c)] = kCategories[static_cast<std::size_t>(c - 1)];
        for (int l = 1; l <= 3; ++l) {
            for (int n = 1; n <= 6; ++n) {
                table["piece." + std::to_string(c) + "." + std::to_string(l) + "." + std::to_string(n)] =
                    kPieces[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(n - 1)].name;
            }
        }
    }
    for (int r = 1; r <= 3; ++r) {
        table["cheer." + std::to_string(r)] = kCheers[static_cast<std::size_t>(r - 1)];
    }
    for (int a = 1; a <= kFocusAreaCount; ++a) {
        const FocusArea& area = kFocusAreas[static_cast<std::size_t>(a - 1)];
        table["bg_focusArea_" + std::to_string(a) + ".title"] = area.title;
        table["bg_focusArea_" + std::to_string(a) + ".sentence"] = area.sentence;
    }
    table["bg_focusArea.credit"] = "Pictures: Twemoji, \u00A9 Twitter, Inc. and other contributors, CC-BY 4.0";
    // Rows count from 0 but their keys from 1, hence the + 1; tagline() does the same.
    for (int row = 0; row < kAppCount; ++row) {
        table["ma_" + std::to_string(row + 1) + ".tagline"] = kApps[static_cast<std::size_t>(row)].tagline;
    }
    // Plain assignment, so a key listed here that an earlier loop had already filled would
    // silently replace that text.
    for (const auto& [key, text] : kPictureTexts) {
        table[key] = text;
    }
    return table;
}

// Borrowed, not owned; nullptr means the built-in English.
const WordTable* gLanguage = nullptr;

} // namespace

const std::map<std::string, std::string>& english()
{
    // Built on the first call and kept, unchanged, until the program ends, so pointers into its
    // strings stay good between calls.
    static const std::map<std::string, std::string> table = makeEnglish();
    return table;
}

void useLanguage(const WordTable* table)
{
    // Only the pointer is kept. Texts fetched earlier still point into the table that was in use
    // then; they do not change language.
    gLanguage = table;
}

const char* text(const std::string& key)
{
    // A key the language table lacks falls through to English rather than failing, so a gap would
    // show as an English word among translated ones. That is why the generator checks a table for
    // missing words before using it.
    if (gLanguage != nullptr) {
        if (const std::string* found = gLanguage->find(key)) {
            // This points into the table's own string, so it is valid only as long as that table
            // lives and keeps the entry.
            return found->c_str();
        }
    }
    const auto& builtIn = english();
    const auto found = builtIn.find(key);
    return found == builtIn.end() ? "" : found->second.c_str();
}

const char* pieceName(int category, int level, int piece)
{
    // No range check is needed: numbers outside the puzzles make a key that neither map should
    // hold, such as "piece.9.1.1", and text() answers with an empty string.
    return text("piece." + std::to_string(category) + "." + std::to_string(level) + "." + std::to_string(piece));
}

const char* piecePicture(int category, int level, int piece)
{
    // Unlike the name, the picture is read by array index, so the three numbers must be checked
    // before 1 is taken off each.
    if (!inRange(category, 8) || !inRange(level, 3) || !inRange(piece, 6)) {
        return "";
    }
    return kPieces[category - 1][level - 1][piece - 1].picture;
}

const char* categoryName(int category)
{
    return text("category." + std::to_string(category));
}

const char* cheer(int number)
{
    return text("cheer." + std::to_string(number));
}

const char* artCredit()
{
    return text("bg_focusArea.credit");
}

const App& app(int row)
{
    // A row outside 0..9 gives row 0, so the reference is valid for any argument.
    return kApps[static_cast<std::size_t>(row >= 0 && row < kAppCount ? row : 0)];
}

const char* tagline(int row)
{
    // Does not fall back to row 0 as app() does: for row 10 the key is "ma_11.tagline", which
    // English lacks, while app(10) gives the first app.
    return text("ma_" + std::to_string(row + 1) + ".tagline");
}

const FocusArea& focusArea(int number)
{
    // A number outside 1..6 gives the first area, so callers get a valid reference. The title and
    // sentence in it are the English ones; only the colour is meant for use in every language.
    return kFocusAreas[static_cast<std::size_t>(inRange(number, kFocusAreaCount) ? number - 1 : 0)];
}

const char* focusTitle(int number)
{
    // Goes through the key, not through focusArea(), so that a language table can supply the
    // title; an unknown number gives an empty text instead of the first area's.
    return text("bg_focusArea_" + std::to_string(number) + ".title");
}

const char* focusSentence(int number)
{
    return text("bg_focusArea_" + std::to_string(number) + ".sentence");
}

} // namespace words
