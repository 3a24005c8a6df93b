#pragma once

#include <map>
#include <string>

class WordTable;

/// The words the placeholder pack puts into pictures and speech — kept in this one place so
/// that a piece's picture and its spoken clip always name the same thing. English is built
/// in; another language's words come from its table (assets/lang/<code>/words.tsv) under the
/// same keys.
namespace words {

/// Every word the pack draws or speaks, in English, by its key in the language tables:
/// "piece.<category>.<level>.<piece>", "category.<c>", "cheer.<r>", and a lettered picture's
/// texts under its name ("base_blue.heading", "bg_focusArea_2.sentence", "ma_3.tagline" …).
/// A language's table must hold each of these keys.
const std::map<std::string, std::string>& english();

/// Draws and speaks in `table`'s language from now on; nullptr goes back to English. The
/// table must outlive its use and hold every key of `english()`.
void useLanguage(const WordTable* table);

/// The text under `key` in the language in use ("" for a key `english()` lacks).
const char* text(const std::string& key);

/// The name of piece `piece` (1..6) of puzzle (`category` 1..8, `level` 1..3), e.g. "lion"
/// (in the language in use, as are the category names, cheers and credit below).
const char* pieceName(int category, int level, int piece);

/// The code of the artwork picture that shows that piece, e.g. "1f981" (see Artwork.h).
const char* piecePicture(int category, int level, int piece);

/// The category's name as shown and spoken, "Wild Animals" … "Flowers".
const char* categoryName(int category);

/// What cheer `number` (1..3) says: "Well done!", "Great job!", "Hooray!".
const char* cheer(int number);

/// The pictures' credit line shown in the parents' area (their licence asks for it).
const char* artCredit();

/// The maker's apps as the catalogue lists them, rows 0..9 (row 0 is the sibling app the
/// cross-promotion advertises, row 4 this game): a title and a one-line description (in
/// English; `tagline(row)` gives it in the language in use).
struct App {
    const char* title;
    const char* tagline;
    unsigned colour; // 0xRRGGBB of its icon
};
inline constexpr int kAppCount = 10;
const App& app(int row);
const char* tagline(int row);

/// The six focus areas of learning, 1..6: a title and the sentence shown under it (in
/// English; `focusTitle` and `focusSentence` give them in the language in use).
struct FocusArea {
    const char* title;
    const char* sentence;
    unsigned colour;
};
inline constexpr int kFocusAreaCount = 6;
const FocusArea& focusArea(int number);
const char* focusTitle(int number);
const char* focusSentence(int number);

} // namespace words
