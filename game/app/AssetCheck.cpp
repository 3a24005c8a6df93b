/*
 * Checks the files of an asset pack on disk and writes each problem to a stream. The entry point
 * turns away a missing folder or an unknown language, then runs the English pass, unless one
 * language was asked for, and after it a pass per language. Both passes judge a found file with
 * `problemWith`, and the language pass compares its table with keys taken from English's. Each
 * pass returns its number of failures, and the sum decides the result.
 */
#include "game/app/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include <pugixml.hpp>

#include "engine/core/Resources.h"
#include "game/app/AssetManifest.h"
#include "game/app/GameLanguage.h"
#include "game/app/Languages.h"
#include "game/words/WordTable.h"

namespace {

// The length test comes first because the sizes are unsigned: for a name shorter than the suffix
// the subtraction would wrap round and `compare` would throw.
bool hasSuffix(const std::string& name, const std::string& suffix)
{
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The value that follows <key>name</key> in a property-list dict.
pugi::xml_node plistValue(const pugi::xml_node& dict, const char* name)
{
    // Keys and values are siblings in a property list, so the value is the node right after its
    // key. An absent key gives a null node, which callers can test.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) {
            return key.next_sibling();
        }
    }
    return {};
}

// Why the file at `path` cannot serve as the asset `name`; empty when it can.
std::string problemWith(const std::string& name, const std::string& path)
{
    // The asset's name, not its path, picks the test. Anything that is neither a picture nor an
    // atlas only has to hold at least one byte.
    if (hasSuffix(name, ".png")) {
        engine::Size size;
        return engine::readImageSize(path, size) ? "" : "picture header does not parse";
    }
    if (hasSuffix(name, ".plist")) {
        pugi::xml_document document;
        if (!document.load_file(path.c_str())) {
            return "atlas is not well-formed XML";
        }
        // In pugixml a child of a null node is again null, so a document with another root falls
        // through to "atlas has no frames".
        const pugi::xml_node frames = plistValue(document.child("plist").child("dict"), "frames");
        if (!frames || std::string(frames.name()) != "dict" || !frames.child("key")) {
            return "atlas has no frames";
        }
        return "";
    }
    // With an error code `file_size` does not throw but returns the largest value on failure, so
    // the error has to be tested as well as the size.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return !error && bytes > 0 ? "" : "file is empty";
}


// The English checks: every asset name of the game.
std::size_t checkEnglish(const std::string& assetRoot, std::ostream& report)
{
    engine::Resources resources(assetRoot);
    // This has to stay the same search path as `GameApp::launch` sets, or the check would find
    // other files than the game does.
    resources.setSearchPaths({"2x"});
    const auto names = assetNames();
    std::size_t failed = 0;
    for (const std::string& name : names) {
        const std::string path = resources.fullPath(name);
        const std::string problem = path.empty() ? "missing" : problemWith(name, path);
        if (!problem.empty()) {
            report << name << ": " << problem << '\n';
            ++failed;
        }
    }
    if (failed > 0) {
        report << failed << " of " << names.size() << " assets missing or unreadable in " << assetRoot << '\n';
    } else {
        report << "all " << names.size() << " assets present in " << assetRoot << '\n';
    }
    return failed;
}

namespace fs = std::filesystem;

// The entries of a language folder as the English asset names they replace: "2x/x/y.png"
// and "audio/z.mp3" become "x/y.png" and "audio/z.mp3"; the table is left out.
std::set<std::string> replacedNames(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    // The error-code forms keep a missing or unreadable folder from throwing: the loop ends and
    // the names found so far are returned.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) {
            continue;
        }
        // The generic form has forward slashes on every platform, as the asset names do. Only a
        // words.tsv directly in the language folder equals the name below.
        std::string entry = fs::relative(it->path(), folder).generic_string();
        if (entry == "words.tsv") {
            continue;
        }
        // `rfind` from position 0 can match only at the start, so this is a prefix test:
        // "2x/common/box.png" gives "common/box.png".
        names.insert(entry.rfind("2x/", 0) == 0 ? entry.substr(3) : entry);
    }
    return names;
}

// The keys of English's table, which every language's must have: those of its lines that
// read (its own problems are its own check's to report).
std::vector<std::string> englishKeys(const std::string& root)
{
    std::vector<std::string> ignored;
    const WordTable english = WordTable::read((fs::path(root) / languages::wordsFileOf(languages::kEnglish)).string(), ignored);
    std::vector<std::string> keys;
    for (const auto& entry : english.entries()) {
        keys.push_back(entry.first);
    }
    return keys;
}

// What stays the same from one language to the next, filled once by `checkAssets` so that
// English's keys are not read again for each language.
struct LanguageCheck {
    std::string root;
    /// The keys of English's table, which every language's must have.
    std::vector<std::string> englishKeys;
};

// Checks the table first, then the files the language must have, then the files it does have.
// Problems are counted and reported without stopping, so one run shows them all.
std::size_t checkLanguage(const LanguageCheck& check, const std::string& code, std::ostream& report)
{
    const fs::path folder = fs::path(check.root) / "lang" / code;
    const std::string where = code + ": ";
    std::size_t failed = 0;
    // Starts at 1 for the table itself; each clip and picture looked for below adds one.
    std::size_t checked = 1;
    auto fail = [&](const std::string& what, const std::string& problem) {
        report << where << what << ": " << problem << '\n';
        ++failed;
    };
    std::vector<std::string> problems;
    const WordTable table = WordTable::read((folder / "words.tsv").string(), problems, languages::wordsFileOf(code));
    // These messages bypass `fail` because the table reader was already given the file's name to
    // put in them.
    for (const std::string& problem : problems) {
        report << where << problem << '\n';
        ++failed;
    }
    // Missing keys are looked for once the table reads cleanly: a key on a malformed line would
    // otherwise be reported twice.
    if (problems.empty()) {
        // The game's run-time keys may also be in English's table. Sorting brings equal keys
        // together, which `unique` needs, so a key in both lists is reported missing once.
        std::vector<std::string> keys = check.englishKeys;
        for (const GameLanguage::BuiltIn& builtIn : GameLanguage::runTimeKeys()) {
            keys.emplace_back(builtIn.key);
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const std::string& key : keys) {
            if (table.find(key) == nullptr) {
                fail(languages::wordsFileOf(code), "no " + key);
            }
        }
    }
    // English stops at its table: its clips and pictures are the base assets, not copies in a
    // language folder.
    if (code == languages::kEnglish) {
        report << where << (failed == 0 ? "its table is whole" : "its table has gaps") << '\n';
        return failed;
    }
    std::vector<std::string> needed = speechClipNames();
    const std::vector<std::string> lettered = letteredPictureNames();
    needed.insert(needed.end(), lettered.begin(), lettered.end());
    for (const std::string& name : needed) {
        ++checked;
        // Clips keep their path and pictures go under 2x: "audio/right_1.mp3" stays as it is,
        // while "selection/text_1.png" becomes "2x/selection/text_1.png".
        const fs::path path = folder / (name.rfind("audio/", 0) == 0 ? name : "2x/" + name);
        const std::string problem = fs::is_regular_file(path) ? problemWith(name, path.string()) : "missing";
        if (!problem.empty()) {
            fail("lang/" + code + "/" + fs::relative(path, folder).generic_string(), problem);
        }
    }
    const auto names = assetNames();
    // The opposite direction: each file present must replace a real asset. A picture that is an
    // asset but not a lettered one passes here, though no language needs it.
    for (const std::string& name : replacedNames(folder)) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            fail(name, "stands for none of the game's assets");
        }
    }
    if (failed > 0) {
        report << where << failed << (failed == 1 ? " problem" : " problems") << " in lang/" << code << '\n';
    } else {
        report << where << "all " << checked << " files present in lang/" << code << '\n';
    }
    return failed;
}

} // namespace

int checkAssets(const std::string& assetRoot, std::ostream& report, const std::string& language)
{
    std::error_code error;
    if (!fs::is_directory(assetRoot, error)) {
        report << "no asset folder at " << assetRoot << '\n';
        return 1;
    }
    // The codes in the message are written out by hand, so a language added to `languages::kCodes`
    // has to be added here too.
    if (!language.empty() && !languages::isKnown(language)) {
        report << "no language '" << language << "': the game's are en es fr de it pt nl pl tr ru\n";
        return 1;
    }
    std::size_t failed = language.empty() ? checkEnglish(assetRoot, report) : 0;
    LanguageCheck check{assetRoot, englishKeys(assetRoot)};
    std::vector<std::string> present;
    // Following `kCodes` rather than the directory gives the reports a fixed order; folders with
    // other names are not visited.
    for (const char* code : languages::kCodes) {
        if (fs::is_directory(fs::path(assetRoot) / "lang" / code, error)) {
            present.emplace_back(code);
        }
    }
    // A language asked for by name is checked even without a folder, and its clips and pictures
    // are then reported missing. In a full run a language with no folder is passed over.
    if (!language.empty()) {
        failed += checkLanguage(check, language, report);
    } else {
        for (const std::string& code : present) {
            failed += checkLanguage(check, code, report);
        }
    }
    return failed > 0 ? 1 : 0;
}
