// assetgen: draws, records and checks the placeholder asset pack. See tools/README.md.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Artwork.h"
#include "AssetSink.h"
#include "CommonArt.h"
#include "CrossPromoArt.h"
#include "GateArt.h"
#include "LanguagePack.h"
#include "MenuArt.h"
#include "ParentsArt.h"
#include "PieceSheet.h"
#include "PngShrink.h"
#include "SettingsArt.h"
#include "Preview.h"
#include "PuzzleArt.h"
#include "SelectionArt.h"
#include "Sounds.h"
#include "Typeface.h"
#include "Words.h"
#include "game/app/AssetManifest.h"
#include "game/words/WordTable.h"

namespace {

// What the command line asked for, filled by parse and then only read. An empty string means the
// flag was not given, and both parse and main choose the kind of run by testing for that.
struct Options {
    std::string out;
    std::string work;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string artwork;
    std::string lexicon;
    std::string language;
    std::string words;
    // At least 1 once parse has run, whatever number was given.
    int jobs = 4;
    bool listSpeech = false;
    bool logLayout = false;
    bool checkPieces = false;
    std::string pieceSheet;
    std::string preview;
};

const char* const kUsage =
    "usage: assetgen --out DIR --work DIR --artwork DIR --lexicon FILE [--font FILE] [--jobs N]\n"
    "                [--log-layout] [--preview DIR] [--piece-sheet FILE]\n"
    "       assetgen --check-pieces --artwork DIR [--font FILE] [--piece-sheet FILE]\n"
    "       assetgen --language CODE --words FILE --out DIR --work DIR --artwork DIR [--jobs N]\n"
    "       assetgen --list-speech [--words FILE]\n"
    "  Writes every asset the game names into DIR (pictures and atlases under DIR/2x), with\n"
    "  scratch files in --work, and fails unless DIR then holds exactly the game's asset list\n"
    "  and every puzzle's outlines are unlike enough to tell apart.\n"
    "  --artwork     the folder of the artwork set's SVG files (the pieces' pictures)\n"
    "  --font        the TrueType file to letter with and to ship (DejaVu Sans Bold)\n"
    "  --lexicon     the voice's pronunciations of words it would guess wrong (flite's lexicon\n"
    "                format, tools/speech-lexicon.txt)\n"
    "  --jobs        sound programs run at a time\n"
    "  --log-layout  print the sizes chosen for each puzzle's pieces\n"
    "  --preview     also write screen mock-ups composed from the new pack into that folder\n"
    "  --piece-sheet also write one picture of every puzzle's pieces with their names\n"
    "  --check-pieces  only check the outlines, printing each puzzle's two most alike (writes\n"
    "                no pack)\n"
    "  --list-speech print every spoken clip's asset name and its words, a tab between them\n"
    "                (what tools/listen-check reads); with --words, in that table's language\n"
    "  --language    make language CODE's own files instead (es fr de it pt nl pl tr ru): its\n"
    "                lettered pictures and spoken clips, from the words of --words (its\n"
    "                words.tsv), into DIR, the folder that stands for assets/lang/CODE\n";

// Reads the flags in one pass, then checks that the chosen kind of run has what it needs. The
// checks go from the kind that needs least to the full pack, and the first that applies decides.
// False makes main print the usage text and stop. A flag given twice keeps its last value.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A flag that wants a value but stands last matches none of the value branches and ends in
        // the final else, so "--out" alone is refused like an unknown flag. The ++i in each branch
        // steps over the value so that it is not read as a flag.
        const bool hasValue = i + 1 < argc;
        if (flag == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (flag == "--work" && hasValue) {
            options.work = argv[++i];
        } else if (flag == "--artwork" && hasValue) {
            options.artwork = argv[++i];
        } else if (flag == "--lexicon" && hasValue) {
            options.lexicon = argv[++i];
        } else if (flag == "--language" && hasValue) {
            options.language = argv[++i];
        } else if (flag == "--words" && hasValue) {
            options.words = argv[++i];
        } else if (flag == "--font" && hasValue) {
            options.font = argv[++i];
        } else if (flag == "--jobs" && hasValue) {
            // atoi gives 0 for text that is no number, and max lifts that to 1: "--jobs 8" gives
            // 8, while "--jobs x" and "--jobs -3" give 1.
            options.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--preview" && hasValue) {
            options.preview = argv[++i];
        } else if (flag == "--piece-sheet" && hasValue) {
            options.pieceSheet = argv[++i];
        } else if (flag == "--log-layout") {
            options.logLayout = true;
        } else if (flag == "--check-pieces") {
            options.checkPieces = true;
        } else if (flag == "--list-speech") {
            options.listSpeech = true;
        } else {
            return false;
        }
    }
    // Has to come before the check on --words, because listing speech is the one run that takes a
    // table without --language.
    if (options.listSpeech) {
        return true;
    }
    if (!options.words.empty() && options.language.empty()) {
        return false; // a table only makes a language's own files
    }
    // Checking outlines writes no pack, so neither --out nor --work is asked for.
    if (options.checkPieces) {
        return !options.artwork.empty();
    }
    // A language run needs its table but no lexicon; the lexicon is required only for the full
    // English pack below.
    if (!options.language.empty()) {
        return !options.words.empty() && !options.out.empty() && !options.work.empty() && !options.artwork.empty();
    }
    return !options.out.empty() && !options.work.empty() && !options.artwork.empty() && !options.lexicon.empty();
}

// The pack must hold every listed name, each a non-empty file, and nothing the list lacks:
// that keeps the generator and the game's list from drifting apart.
void checkAgainstList(AssetSink& sink)
{
    // The comparison runs both ways: the first loop finds listed names that were not made or came
    // out empty, the second finds made names that are not listed. Each mismatch is recorded in the
    // sink instead of stopping, so one run names them all.
    const auto names = assetNames();
    const std::set<std::string> listed(names.begin(), names.end());
    for (const std::string& name : names) {
        // Passing an error code keeps the filesystem calls from throwing, so an absent file
        // becomes a recorded failure and the remaining names are still checked.
        std::error_code error;
        const auto path = sink.pathFor(name);
        // Asked first, so that a name nobody made gets one message, and a file left in the folder
        // by an earlier run does not pass for a new one.
        if (sink.written().count(name) == 0) {
            sink.fail("not made: " + name);
        } else if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0) {
            sink.fail("made but empty or absent: " + name);
        }
    }
    for (const std::string& name : sink.written()) {
        if (listed.count(name) == 0) {
            sink.fail("made but not in the game's asset list: " + name);
        }
    }
}

// True when nothing failed; else says how many problems there were (each was listed as it
// was found).
bool reportFailures(const AssetSink& sink)
{
    if (sink.failures().empty()) {
        return true;
    }
    std::fprintf(stderr, "assetgen: FAILED, %zu problems (listed above)\n", sink.failures().size());
    return false;
}

// Reads a language's table and checks it holds every word the pack needs; false (the
// problems printed) when it cannot be used.
bool readWords(const std::string& file, WordTable& table)
{
    std::vector<std::string> problems;
    // The caller's table is replaced even when the answer is false, and may then be incomplete.
    table = WordTable::read(file, problems);
    // Missing words are looked for only in a table that read without faults. A dropped line would
    // otherwise be reported twice, once for its fault and once for the key it failed to supply.
    if (problems.empty()) {
        problems = languagepack::missingWords(table, file);
    }
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "assetgen: %s\n", problem.c_str());
    }
    return problems.empty();
}

// A language's own files: its lettered pictures and spoken clips.
int makeLanguage(const Options& options, const Typeface& font)
{
    // Checked before the sink is made, so an unknown language code ends the run before any of its
    // files are drawn. It returns 2, as for a wrong command line.
    if (languagepack::espeakVoice(options.language).empty()) {
        std::fprintf(stderr, "assetgen: no voice for the language '%s' (one of es fr de it pt nl pl tr ru)\n",
                     options.language.c_str());
        return 2;
    }
    AssetSink sink(options.out, languagepack::letteredPictures());
    languagepack::make(sink, font, options.work, options.language, options.jobs);
    // Follows make because it works on the pictures already written through this sink. It runs
    // even if some failed; the failures are reported after it and decide the exit code.
    const PngShrinkResult shrunk = shrinkPngs(sink, options.work, options.jobs);
    std::printf("assetgen: %s: %d pictures recompressed losslessly, %ju bytes to %ju\n", options.language.c_str(),
                shrunk.files, shrunk.bytesBefore, shrunk.bytesAfter);
    if (!reportFailures(sink)) {
        return 1;
    }
    std::printf("assetgen: %s: %zu files written to %s\n", options.language.c_str(), sink.written().size(),
                options.out.c_str());
    return 0;
}

} // namespace

// Runs one of four jobs: list the speech, make a language's files, check the outlines or build the
// full pack. Each shared step, such as words, font and artwork folder, is set up just before the
// first job that needs it. The exit code is 0 for success, 1 when the work or one of its inputs
// failed, and 2 for a command line that cannot be used.
int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Lives in main, outside the block that fills it, because useLanguage keeps only its address
    // and words are looked up until the program ends.
    WordTable table;
    if (!options.words.empty()) {
        if (!readWords(options.words, table)) {
            return 1;
        }
        words::useLanguage(&table);
    }
    // Answered before the font and artwork are touched, so listing works without either. It comes
    // after the table is set, so that the clips are listed in that language.
    if (options.listSpeech) {
        for (const SpokenClip& clip : spokenClips()) {
            std::printf("%s\t%s\n", clip.name.c_str(), clip.text.c_str());
        }
        return 0;
    }
    // Tested up front so that a mistyped path fails at once and not after all the drawing, since
    // the sounds are made near the end. An empty path can only reach here in the runs that do not
    // require a lexicon.
    if (!options.lexicon.empty() && !std::filesystem::is_regular_file(options.lexicon)) {
        std::fprintf(stderr, "assetgen: no lexicon file %s\n", options.lexicon.c_str());
        return 1;
    }
    const Typeface font(options.font);
    if (!font.ok()) {
        return 1;
    }
    // Set before the piece sheet and everything below, which draw or check pictures from that
    // folder.
    artwork::setFolder(options.artwork);
    // The sheet is an extra to whichever run follows, so it is written before the runs part; if it
    // cannot be written, the run stops here.
    if (!options.pieceSheet.empty() && !writePieceSheet(options.pieceSheet, font)) {
        return 1;
    }
    if (!options.language.empty()) {
        return makeLanguage(options, font);
    }
    if (options.checkPieces) {
        // Serves here only to collect the failures; its folder may be an empty path, as parse does
        // not ask for --out in this run.
        AssetSink checks(options.out);
        checkPuzzleOutlines(checks);
        return reportFailures(checks) ? 0 : 1;
    }
    // One sink goes through every step below. It gathers the names written and the failures, and
    // the check against the game's list relies on both being complete.
    AssetSink sink(options.out);
    drawMenu(sink, font);
    drawSelection(sink, font);
    drawCommon(sink, font);
    drawPuzzles(sink, font, options.logLayout);
    drawGate(sink, font);
    drawParentsArea(sink, font);
    drawSettingsCard(sink);
    drawCrossPromotion(sink, font);
    // The asset name is fixed because the game's list names it, whichever file --font chose.
    sink.copyFile("fonts/MYRIADPRO-BOLD.ttf", options.font);
    makeSounds(sink, options.work, options.lexicon, options.jobs);
    // Must follow the last step that adds an asset: anything made later would be reported as not
    // made.
    checkAgainstList(sink);
    // The last change to the pack: every file is in place, and what reads it afterwards (the
    // previews, the game) decodes the same pixels.
    const PngShrinkResult shrunk = shrinkPngs(sink, options.work, options.jobs);
    std::printf("assetgen: %d pictures recompressed losslessly, %ju bytes to %ju\n", shrunk.files,
                shrunk.bytesBefore, shrunk.bytesAfter);
    // Composed from the pack in the output folder, so they come after the pictures have their
    // final form. They are also written when the pack has failures, before those are reported.
    if (!options.preview.empty()) {
        std::printf("assetgen: %d previews in %s\n", writePreviews(options.out, options.preview, font),
                    options.preview.c_str());
    }
    if (!reportFailures(sink)) {
        return 1;
    }
    std::printf("assetgen: %zu assets written to %s, matching the game's list\n", sink.written().size(),
                options.out.c_str());
    return 0;
}
