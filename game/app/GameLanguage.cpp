/*
 * Decides which language a run uses, loads that language's word table through the asset lookup and
 * answers text queries from it. `choose` only picks a code. `use` then checks it, reads its table
 * and points the resources at its folder, falling back to English when the code or table is
 * unusable. Afterwards `text` and `word` read the table that `use` left in place, and `text` can
 * also fall back on the built-in English list. `ownName` stands apart: it reads a table of its own
 * and leaves the language in use alone.
 */
#include "game/app/GameLanguage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/app/Languages.h"

namespace {

// Joins the names with single spaces for the log line in `choose`: {"ja_JP", "ko_KR"} gives "ja_JP
// ko_KR", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Reads a language's table through the asset lookup. A table with a malformed line is not used
// at all (the language falls back to English, and the log says why): `error` names its first
// problem and counts the others, which `--check-assets` lists one by one.
bool readTable(const std::string& code, const engine::Resources& resources, WordTable& table, std::string& error)
{
    const std::string file = languages::wordsFileOf(code);
    std::string content;
    if (!resources.readFile(file, content)) {
        error = file + ": missing";
        return false;
    }
    std::vector<std::string> problems;
    table = WordTable::parse(content, file, problems);
    if (problems.empty()) {
        return true;
    }
    // One problem is reported as it stands. With three, the text is the first one followed by "; 2
    // more problems".
    error = problems.front();
    if (problems.size() > 1) {
        const std::size_t more = problems.size() - 1;
        error += "; " + std::to_string(more) + (more == 1 ? " more problem" : " more problems");
    }
    // Drops whatever was parsed beside the bad lines. `use` moves the table into place whether or
    // not the read succeeded, so without this a rejected table would still supply words.
    table = WordTable();
    return false;
}

} // namespace

const std::vector<GameLanguage::BuiltIn>& GameLanguage::runTimeKeys()
{
    static const std::vector<BuiltIn> keys = {
        {"language.name", "English"},
        {"gate.digit.1", "one"},
        {"gate.digit.2", "two"},
        {"gate.digit.3", "three"},
        {"gate.digit.4", "four"},
        {"gate.digit.5", "five"},
        {"gate.digit.6", "six"},
        {"gate.digit.7", "seven"},
        {"gate.digit.8", "eight"},
        {"gate.digit.9", "nine"},
        {"rate.rate", "RATE US"},
        {"rate.later", "LATER"},
        {"rate.never", "NEVER"},
        {"settings.title", "Settings"},
        {"settings.music", "Music"},
        {"settings.sounds", "Sounds"},
        {"settings.soundsHint", "Spoken names, cheers and button sounds"},
        {"settings.keepInGame", "Keep the child in the game"},
        {"settings.keepInGameHint", "Back on the title screen no longer ends the game"},
        {"settings.on", "On"},
        {"settings.off", "Off"},
        {"settings.language", "Language"},
        {"settings.showWord", "Show the word"},
        {"settings.showWordHint", "The piece's name is written as it is spoken"},
    };
    return keys;
}

std::string GameLanguage::choose(const std::string& asked, const std::string& stored, const std::vector<std::string>& system)
{
    // A language asked for outranks everything else. An unknown one ends the search in English
    // here, without trying the stored choice or the system's list.
    if (!asked.empty()) {
        if (languages::isKnown(asked)) {
            return asked;
        }
        engine::log("Language: '%s' is not one of the game's (en es fr de it pt nl pl tr ru); English", asked.c_str());
        return languages::kEnglish;
    }
    // The stored code is returned unchecked; `use` tests it again before it takes effect.
    if (!stored.empty()) {
        return stored;
    }
    if (std::string code = languages::firstKnown(system); !code.empty()) {
        return code;
    }
    // Tells a system that names no language from one that names only foreign ones: {"C"} or an
    // empty list gives English quietly, while {"C", "ja_JP"} also writes the log line.
    const bool namesOne = std::any_of(system.begin(), system.end(), [](const std::string& name) { return !languages::namesNoLanguage(name); });
    if (namesOne) {
        engine::log("Language: the system's (%s) are none of the game's; English", joined(system).c_str());
    }
    return languages::kEnglish;
}

const std::string& GameLanguage::use(const std::string& code, engine::Resources& resources)
{
    std::string error;
    WordTable table;
    std::string chosen = code;
    if (!languages::isKnown(code)) {
        error = "not one of the game's languages";
    } else if (!readTable(code, resources, table, error)) {
        // English's texts are built in: a pack without its table still plays, silently.
        if (code == languages::kEnglish && resources.locate(languages::wordsFileOf(code)).empty()) {
            // Reached only when English's file cannot be located. A file that exists but has a
            // malformed line keeps its error and is logged below.
            error.clear();
        }
    }
    if (!error.empty()) {
        engine::log("Language: cannot use '%s' (%s); English", code.c_str(), error.c_str());
        chosen = languages::kEnglish;
        // English is not read a second time after failing. For another language a failed English
        // read is ignored, since the table is then empty and the built-in texts still answer
        // `text`.
        if (code != languages::kEnglish) {
            std::string ignored;
            readTable(chosen, resources, table, ignored);
        }
    }
    code_ = chosen;
    // Replaced even when the new table is empty, so no word of the previous language remains.
    // References that `text` returned from the old table must not be kept past this point.
    table_ = std::move(table);
    resources.setLanguageFolder(languages::folderOf(code_));
    return code_;
}

const std::string& GameLanguage::text(std::string_view key) const
{
    if (const std::string* found = table_.find(key)) {
        return *found;
    }
    // Built once, on the first key the table lacks, and kept for the whole run, because `text`
    // returns references to these strings.
    static const std::vector<std::pair<std::string, std::string>> english = [] {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const BuiltIn& builtIn : runTimeKeys()) {
            texts.emplace_back(builtIn.key, builtIn.english);
        }
        return texts;
    }();
    // A key in neither place gives a reference to this lasting empty string.
    static const std::string none;
    const auto it = std::find_if(english.begin(), english.end(), [key](const auto& entry) { return entry.first == key; });
    return it != english.end() ? it->second : none;
}

std::string GameLanguage::word(std::string_view key) const
{
    // No English fallback here, unlike `text`: a missing word comes back empty.
    const std::string* found = table_.find(key);
    return found != nullptr ? *found : std::string();
}

std::string GameLanguage::ownName(const std::string& code, const engine::Resources& resources)
{
    WordTable table;
    std::string error;
    if (readTable(code, resources, table, error)) {
        if (const std::string* name = table.find("language.name")) {
            return *name;
        }
    }
    return code == languages::kEnglish ? "English" : std::string();
}
