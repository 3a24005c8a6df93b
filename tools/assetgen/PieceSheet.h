#pragma once

#include <string>

class Typeface;

/// Writes one picture of every puzzle's six pieces, a row per puzzle, each with its name and
/// the category's name at the row's start, so that a reader can check what each piece shows
/// against what it is called. Returns false when the file cannot be written.
bool writePieceSheet(const std::string& file, const Typeface& font);
