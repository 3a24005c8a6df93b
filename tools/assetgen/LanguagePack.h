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

/// Every picture whose letters are words a child's parent reads (category captions, the
/// gate's panel, the parents' area, the splash, the cross-promotion): what a language draws
/// again. Pictures with no words, or only names (the game's and the apps' titles, the
/// stores'), are not there: English's serve every language.
const std::set<std::string>& letteredPictures();

/// The keys of `english()` that `table` lacks, one problem line each, naming `source`.
std::vector<std::string> missingWords(const WordTable& table, const std::string& source);

/// Draws the lettered pictures and records the spoken clips in the language in use
/// (`words::useLanguage`) into `sink`, a sink built on `letteredPictures()`, then fails it
/// unless it holds exactly those pictures and clips.
void make(AssetSink& sink, const Typeface& font, const std::string& workDir, const std::string& code, int jobs);

} // namespace languagepack
