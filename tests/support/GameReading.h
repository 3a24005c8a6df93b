#pragma once

// What a player reads off the game's screens, the same way in every test, the random player
// and the benchmarks: the digits a parental gate's prompt spells, and the puzzle piece that
// waits in the box. Both read what a player sees (a prompt's words, a scene dump's nodes),
// never the game's own state.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace player {

/// The digit a word of a gate's prompt names ("one" … "nine", in any case), or 0.
int digitOfWord(const std::string& word);

/// The digits a gate's prompt such as "four, one, nine" spells, in order; empty unless it
/// spells exactly three.
std::vector<int> digitsSpelled(const std::string& prompt);

/// The names the game gives a puzzle's pieces and their outlines (1..6).
std::string pieceName(int n);
std::string outlineName(int n);

/// The piece waiting in the box of a puzzle's scene dump: the shown piece standing where the
/// box stands; 0 when there is none (no puzzle, or the box is empty).
int offeredPiece(const nlohmann::ordered_json& scene);

/// The centre of a dump entry's box, in scene points (the origin for an entry without one).
engine::Vec2 centreOf(const nlohmann::ordered_json& entry);

} // namespace player
