/*
 * Builds one language's set of replacement files by running the ordinary drawing code and the
 * speech maker into a sink, then compares what the sink wrote with the list of what a language
 * needs. The drawing code takes its words from the language in use, while the code passed in only
 * picks the voice, so the caller must have set both to the same language. A separate check lists
 * the keys a word table lacks.
 */
#include "LanguagePack.h"

#include <map>

#include "AssetSink.h"
#include "CrossPromoArt.h"
#include "GateArt.h"
#include "MenuArt.h"
#include "ParentsArt.h"
#include "SelectionArt.h"
#include "Sounds.h"
#include "Words.h"
#include "game/app/AssetManifest.h"
#include "game/words/WordTable.h"

namespace languagepack {

namespace {

// The pack must hold each lettered picture and spoken clip, and nothing else.
void checkAgainstList(AssetSink& sink)
{
    // A copy, because the clip names are added to it.
    std::set<std::string> wanted = letteredPictures();
    for (const SpokenClip& clip : spokenClips()) {
        wanted.insert(clip.name);
    }
    for (const std::string& name : wanted) {
        if (sink.written().count(name) == 0) {
            sink.fail("not made: " + name);
        }
    }
    for (const std::string& name : sink.written()) {
        if (wanted.count(name) == 0) {
            sink.fail("made but not one of a language's files: " + name);
        }
    }
}

} // namespace

const std::vector<std::string>& codes()
{
    static const std::vector<std::string> all = {"es", "fr", "de", "it", "pt", "nl", "pl", "tr", "ru"};
    return all;
}

std::string espeakVoice(const std::string& code)
{
    // espeak-ng's names: French of France, Portuguese of Portugal, the rest by their code.
    static const std::map<std::string, std::string> voices = {
        {"es", "es"}, {"fr", "fr-fr"}, {"de", "de"}, {"it", "it"}, {"pt", "pt"},
        {"nl", "nl"}, {"pl", "pl"},    {"tr", "tr"}, {"ru", "ru"},
    };
    const auto found = voices.find(code);
    // An unknown code gives an empty name, which `make` would pass on as it is, so a code added to
    // `codes()` needs a row here too.
    return found == voices.end() ? std::string() : found->second;
}

const std::set<std::string>& letteredPictures()
{
    static const std::set<std::string> names = [] {
        const std::vector<std::string> list = letteredPictureNames();
        return std::set<std::string>(list.begin(), list.end());
    }();
    return names;
}

std::vector<std::string> missingWords(const WordTable& table, const std::string& source)
{
    std::vector<std::string> problems;
    for (const auto& [key, text] : words::english()) {
        // Only a missing entry counts as a problem; the text of an entry that exists is not looked
        // at.
        if (table.find(key) == nullptr) {
            problems.push_back(source + ": no text for " + key + " (English: \"" + text + "\")");
        }
    }
    return problems;
}

void make(AssetSink& sink, const Typeface& font, const std::string& workDir, const std::string& code, int jobs)
{
    drawMenu(sink, font);
    drawSelection(sink, font);
    drawGate(sink, font);
    drawParentsArea(sink, font);
    drawCrossPromotion(sink, font);
    makeSpeech(sink, workDir, espeakVoice(code), jobs);
    // This has to come last: any picture or clip not yet written would be reported as not made.
    checkAgainstList(sink);
}

} // namespace languagepack
