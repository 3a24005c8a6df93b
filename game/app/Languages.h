#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The languages the game speaks, by their two-letter codes, English first (the default and
/// the fallback), and how a system's language names map onto them. A new language is added
/// at the end: the store keeps a language as its place in this list.
namespace languages {

inline constexpr std::array<const char*, 10> kCodes = {"en", "es", "fr", "de", "it", "pt", "nl", "pl", "tr", "ru"};
inline constexpr const char* kEnglish = "en";

/// True for one of `kCodes`.
bool isKnown(std::string_view code);
/// The game's code for a system's language name: a locale ("es_ES.UTF-8", "pt_BR",
/// "de_DE@euro") or a language tag ("fr-CA", "NL"); empty when it is none of the game's
/// languages.
std::string fromLocale(std::string_view locale);
/// True when a locale names no language at all ("C", "POSIX", "C.UTF-8", empty).
bool namesNoLanguage(std::string_view locale);
/// The first of a system's language names, in its order of preference, that the game
/// speaks; empty when none is.
std::string firstKnown(const std::vector<std::string>& preferences);

/// The folder of a language's files among the assets ("lang/es"); empty for English, whose
/// files are in their usual places.
std::string folderOf(std::string_view code);
/// The file of a language's words ("lang/es/words.tsv"; English's too).
std::string wordsFileOf(std::string_view code);
/// The web's package of a language's files ("lang_es").
std::string packOf(std::string_view code);

/// A code as the store keeps it, its place in `kCodes` counted from 1 (en 1, es 2, …, ru 10;
/// 0 for an unknown code); and back (empty for a number that is no language's place).
int toStored(std::string_view code);
std::string fromStored(int stored);

} // namespace languages
