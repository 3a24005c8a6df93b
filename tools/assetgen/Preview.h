#pragma once

#include <string>

class Typeface;

/// Mock-ups of the screens composed from a finished pack with the screens' own layout rules
/// (at the 1080 × 640 design size), written as PNG files into `outDir` — for a person to
/// look at, never part of the pack. Texts the game letters itself are drawn with `font`.
/// Returns the number of pictures written.
int writePreviews(const std::string& packDir, const std::string& outDir, const Typeface& font);
