#pragma once

#include <string>

/// The words the placeholder pack puts into pictures and speech — kept in this one place so
/// that a piece's picture and its spoken clip always name the same thing.
namespace words {

/// The name of piece `piece` (1..6) of puzzle (`category` 1..8, `level` 1..3), e.g. "lion".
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
/// cross-promotion advertises, row 4 this game): a title and a one-line description.
struct App {
    const char* title;
    const char* tagline;
    unsigned colour; // 0xRRGGBB of its icon
};
inline constexpr int kAppCount = 10;
const App& app(int row);

/// The six focus areas of learning, 1..6: a title and the sentence shown under it.
struct FocusArea {
    const char* title;
    const char* sentence;
    unsigned colour;
};
inline constexpr int kFocusAreaCount = 6;
const FocusArea& focusArea(int number);

} // namespace words
