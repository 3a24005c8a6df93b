/*
 * Turns what the screen shows into numbers and points: a gate's prompt into digits, a scene dump
 * into the offered piece or an entry's centre. Nothing is kept between calls, and unreadable input
 * gives 0, an empty list or the origin.
 */
#include "tests/support/GameReading.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/nodes/SceneDump.h"

namespace player {

int digitOfWord(const std::string& word)
{
    static const char* const kWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::string lowered = word;
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int k = 0; k < 9; ++k) {
        if (lowered == kWords[k]) {
            return k + 1;
        }
    }
    return 0;
}

std::vector<int> digitsSpelled(const std::string& prompt)
{
    std::vector<int> digits;
    std::istringstream words(prompt);
    for (std::string word; std::getline(words >> std::ws, word, ',');) {
        word.erase(word.find_last_not_of(' ') + 1);
        // An unknown word goes in as 0 and spoils the whole prompt below: "four, ten, nine" gives
        // 4, 0, 9 and so an empty result.
        digits.push_back(digitOfWord(word));
    }
    const bool threeDigits = digits.size() == 3 && std::find(digits.begin(), digits.end(), 0) == digits.end();
    return threeDigits ? digits : std::vector<int>{};
}

std::string pieceName(int n)
{
    return "pieces." + std::to_string(n);
}

std::string outlineName(int n)
{
    return "outlines." + std::to_string(n);
}

int offeredPiece(const nlohmann::ordered_json& scene)
{
    const auto* box = engine::findByName(scene, "box");
    for (int n = 1; box != nullptr && n <= 6; ++n) {
        const auto* piece = engine::findShownByName(scene, pieceName(n));
        // The positions must be exactly equal, so a piece under way no longer counts.
        if (piece != nullptr && (*piece)["pos"] == (*box)["pos"]) {
            return n;
        }
    }
    return 0;
}

engine::Vec2 centreOf(const nlohmann::ordered_json& entry)
{
    if (!entry.contains("box")) {
        return {};
    }
    const auto& box = entry["box"];
    // The array holds x, y, width and height: [100, 50, 60, 20] has its centre at (130, 60).
    return {box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2};
}

} // namespace player
