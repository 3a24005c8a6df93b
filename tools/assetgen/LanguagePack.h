#pragma once

#include <set>
#include <string>
#include <vector>

class AssetSink;
class Typeface;
class WordTable;

/// A language besides English: the files that replace English ones, under the same names,
/// in the language's own folder (assets/lang/<code>/, resolved before the default place).
namespace languagepack {

/// The pack's other languages, by code: es fr de it pt nl pl tr ru.
const std::vector<std::string>& codes();

/// The espeak-ng voice that speaks language `code`; "" for a code not in `codes()`.
std::string espeakVoice(const std::string& code);

/// The pictures a language draws again: the game's own list of the pictures whose letters
/// are words (`letteredPictureNames()`, game/app/AssetManifest.h), which `--check-assets`
/// asks every language for.
const std::set<std::string>& letteredPictures();

/// The keys of `english()` that `table` lacks, one problem line each, naming `source`.
std::vector<std::string> missingWords(const WordTable& table, const std::string& source);

/// Draws the lettered pictures and records the spoken clips in the language in use
/// (`words::useLanguage`) into `sink`, a sink built on `letteredPictures()`, then fails it
/// unless it holds exactly those pictures and clips.
void make(AssetSink& sink, const Typeface& font, const std::string& workDir, const std::string& code, int jobs);

} // namespace languagepack
