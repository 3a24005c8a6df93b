/*
 * Maps system locale names, asset paths and stored numbers to and from the game's language codes.
 * Matching a system's preferences runs from `firstKnown` through `fromLocale` to `isKnown`, and an
 * empty string means no match along the way. The functions keep no state and rest on the order of
 * `kCodes`.
 */
#include "game/app/Languages.h"

#include <algorithm>
#include <cctype>

namespace languages {

bool isKnown(std::string_view code)
{
    return std::any_of(kCodes.begin(), kCodes.end(), [code](const char* known) { return code == known; });
}

bool namesNoLanguage(std::string_view locale)
{
    // Cuts the encoding and modifier but keeps the territory: "C.UTF-8" becomes "C" and counts as
    // no language.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

std::string fromLocale(std::string_view locale)
{
    if (namesNoLanguage(locale)) {
        return {};
    }
    // The language is what comes before the territory, the encoding and the modifier.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    std::string code;
    for (const char c : language) {
        // The cast to unsigned char is needed because `std::tolower` is undefined for negative
        // values other than EOF.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return isKnown(code) ? code : std::string();
}

std::string firstKnown(const std::vector<std::string>& preferences)
{
    for (const std::string& preference : preferences) {
        if (std::string code = fromLocale(preference); !code.empty()) {
            return code;
        }
    }
    return {};
}

std::string folderOf(std::string_view code)
{
    return code == kEnglish ? std::string() : "lang/" + std::string(code);
}

std::string wordsFileOf(std::string_view code)
{
    return "lang/" + std::string(code) + "/words.tsv";
}

std::string packOf(std::string_view code)
{
    return "lang_" + std::string(code);
}

int toStored(std::string_view code)
{
    const auto at = std::find_if(kCodes.begin(), kCodes.end(), [code](const char* known) { return code == known; });
    // "pt" is at index 5 and gives 6. Counting from 1 leaves 0 free for an unknown code.
    return at != kCodes.end() ? static_cast<int>(at - kCodes.begin()) + 1 : 0;
}

std::string fromStored(int stored)
{
    // The range is checked before the index is formed, so 0, negative numbers and 11 give an empty
    // string.
    return stored >= 1 && stored <= static_cast<int>(kCodes.size()) ? kCodes[static_cast<std::size_t>(stored - 1)] : std::string();
}

} // namespace languages
