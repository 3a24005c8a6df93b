/*
 * Turns the command line into an Options record and holds the usage and help texts. parseOptions
 * walks the arguments once from left to right: plain switches set a flag, the others take the next
 * argument as their value, and frame and seed go through strict number parsers that accept the
 * whole text or nothing. Parsing stops at the first error with a message, and the one rule about
 * two flags together is checked after the walk. Files and folders named on the command line are
 * not opened here.
 */
#include "desktop/Options.h"

#include <charconv>
#include <cmath>

namespace {

// Reads WIDTHxHEIGHT; frame is written only on success, so a rejected text leaves its earlier
// value.
bool parseFrame(const std::string& text, engine::Size& frame)
{
    // The first small x splits the text. A second one, as in 1280x720x2, stops the height's digits
    // early and is caught by the end check below.
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int width = 0, height = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto w = std::from_chars(begin, mid, width);
    auto h = std::from_chars(mid + 1, end, height);
    // Both numbers must use up their whole part: "x720" has no width digits, "1280 x720" stops at
    // the space, and a number too large for int sets ec.
    if (w.ec != std::errc() || w.ptr != mid || h.ec != std::errc() || h.ptr != end) {
        return false;
    }
    // from_chars accepts a minus sign for int, so this also turns away -1280x720. The limits
    // themselves are allowed: 16x16 and 16384x16384 pass.
    if (width < 16 || height < 16 || width > 16384 || height > 16384) {
        return false;
    }
    frame = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// Like parseFrame, writes its result only when the whole text is good.
bool parseSeed(const std::string& text, std::uint32_t& seed)
{
    // Wider than the seed, so that 4294967296 is read in full and refused by the range check
    // rather than cut down to 0.
    unsigned long long value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no sign for an unsigned type, no leading space and no 0x prefix: -1 fails
    // at once, and 0x10 reads the 0 and stops at the x.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value > 0xFFFFFFFFull) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace

// Also printed inside helpText, so a flag added to parseOptions needs its short form here and its
// description there.
std::string usageText()
{
    return "usage: tumblecove [--frame WxH] [--fullscreen] [--assets DIR] [--store FILE] [--trace FILE|-]\n"
           "                  [--stats] [--verbose] [--script FILE|- --screenshot DIR] [--seed N]\n"
           "                  [--mute] [--no-quit] [--language CODE] [--host-classpath JAR]\n"
           "       tumblecove --headless [--script FILE|-] [--frame WxH] [--seed N] [--assets DIR]\n"
           "                  [--store FILE] [--trace FILE|-] [--mute] [--no-quit] [--language CODE]\n"
           "                  [--host-classpath JAR]\n"
           "       tumblecove --check-assets DIR [--language CODE]\n"
           "       tumblecove --help | --version\n";
}

// Defaults and limits are written out by hand: 1280x720 repeats Options::frame, and 0 to
// 4294967295 is the range parseSeed accepts, so change them together.
std::string helpText()
{
    return "Tumble Cove: picture puzzles for young children.\n"
           "\n" +
           usageText() +
           "\n"
           "Without flags the game opens in a window. Escape is the back key.\n"
           "\n"
           "  --frame WxH          frame size in pixels; it picks the design resolution (default 1280x720).\n"
           "                       A frame larger than the screen opens scaled down to fit.\n"
           "  --fullscreen         start full screen (F11 or Alt+Enter toggles it in the window)\n"
           "  --assets DIR         the game data: a folder, or a zip of it (ZIP or ZIP!FOLDER)\n"
           "                       (default: ../share/tumblecove beside the program)\n"
           "  --store FILE         the key-value store (window: $XDG_DATA_HOME/tumblecove/store.json;\n"
           "                       headless and screenshot runs: kept in memory). One copy of the game\n"
           "                       runs per store file. What it keeps is listed below.\n"
           "  --mute               music and sounds off for this run; the store is left as it is\n"
           "  --no-quit            keep the child in the game for this run: the back key (Escape) on the\n"
           "                       title does not end it (closing the window still does)\n"
           "  --language CODE      the language for this run: en es fr de it pt nl pl tr ru (default: the\n"
           "                       one chosen on the settings card, else LANGUAGE, LC_ALL, LC_MESSAGES or\n"
           "                       LANG, else English); the store is left as it is. docs/languages.md\n"
           "  --trace FILE|-       write every platform call, one line each, to FILE or standard output\n"
           "                       (headless default: standard output; window: none)\n"
           "  --seed N             seed of the random source, 0 to 4294967295 (default: drawn and printed\n"
           "                       on standard error, so a run can be replayed)\n"
           "  --verbose            window: the game's log lines on standard error too (they always go to\n"
           "                       $XDG_STATE_HOME/tumblecove/tumblecove.log)\n"
           "  --stats              window: frame-time percentiles on standard error at exit\n"
           "  --host-classpath JAR start a Java VM with the host-activity classes on this class path\n"
           "  --headless           no window: run a script on the headless backend (trace on standard output)\n"
           "  --script FILE|-      the script to run, '-' for standard input (headless default: '-')\n"
           "  --screenshot DIR     with --script, no --headless: render off screen (no display needed);\n"
           "                       the script command 'shot NAME' saves DIR/NAME.png\n"
           "  --check-assets DIR   list every game file missing or unreadable in DIR (exit 1 if any): the\n"
           "                       English files and those of each language folder there, or with\n"
           "                       --language CODE those of that one language\n"
           "  --help, -h           this text\n"
           "  --version            name and version\n"
           "\n"
           "Scripts: one command a line, design points with the origin bottom-left:\n"
           "  advance SECONDS | tap X Y | drag X1 Y1 X2 Y2 [STEPS] | down|move|up|cancel ID X Y |\n"
           "  key CODE (6 is back) | dump | store KEY | background | foreground | quit | shot NAME\n"
           "The README and `man tumblecove` describe each command and the trace.\n"
           "\n"
           "The store keeps whole numbers under these keys, and nothing else (no puzzle progress):\n"
           "  settings.musicOff, settings.soundsOff, settings.keepChildInGame, settings.showWord\n"
           "                       the parents' settings card (1: music off, sounds off, the back key\n"
           "                       on the title kept from ending the game, the piece's word written as\n"
           "                       it is spoken); absent or 0 is the default\n"
           "  settings.language    the language chosen on the card: 1 en, 2 es, 3 fr, 4 de, 5 it, 6 pt,\n"
           "                       7 nl, 8 pl, 9 tr, 10 ru; absent: the system's\n"
           "  rateUs, 0_moreSection/rateUs\n"
           "                       the rate-us answer of the two parents' screens (1 rated, 2 later, 3 never)\n"
           "  rateCounter          visits to those screens, counted towards the prompt's every third one\n"
           "  kidozCounter-Completed, kidozCounter-Aborted\n"
           "                       puzzles finished and left since the last advert (0 to 3; set to 0 at\n"
           "                       every start)\n"
           "\n"
           "Exit status: 0 done; 1 no display, no game data, the game already running, or --check-assets\n"
           "found a gap; 2 a bad flag, a bad script line or an unusable file.\n";
}

// Fills options in place: fields whose flag is absent keep what they held, the last value of a
// repeated flag wins, and after a failure the flags read before it stay set.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the argument after the flag and moves the loop's own i onto it, so that the value
        // is not read again as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            // Taken as it is, even when it starts with a dash: that is how "--trace -" works, and
            // "--store --mute" names a store called --mute.
            out = argv[++i];
            // An empty store or trace means that the default applies, so an empty argument, as
            // from an unset shell variable in quotes, is refused instead of passing for no flag.
            if (out.empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--stats") {
            options.stats = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--mute") {
            options.mute = true;
        } else if (flag == "--no-quit") {
            options.noQuit = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so an unknown flag further along still makes the call
            // fail.
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--script") {
            if (!value(options.script)) return false;
        } else if (flag == "--assets") {
            if (!value(options.assets)) return false;
        } else if (flag == "--store") {
            if (!value(options.store)) return false;
        } else if (flag == "--trace") {
            if (!value(options.trace)) return false;
        } else if (flag == "--screenshot") {
            if (!value(options.screenshotDir)) return false;
        } else if (flag == "--host-classpath") {
            if (!value(options.hostClasspath)) return false;
        } else if (flag == "--language") {
            if (!value(options.language)) return false;
        } else if (flag == "--check-assets") {
            if (!value(options.checkAssetsDir)) return false;
        } else if (flag == "--frame") {
            if (!value(text)) return false;
            if (!parseFrame(text, options.frame)) {
                error = "--frame wants WIDTHxHEIGHT in pixels (16 to 16384 each), got '" + text + "'";
                return false;
            }
            // Tells a frame that was asked for from the default one, even when both are 1280x720.
            options.frameGiven = true;
        } else if (flag == "--seed") {
            if (!value(text)) return false;
            std::uint32_t seed = 0;
            if (!parseSeed(text, seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, got '" + text + "'";
                return false;
            }
            // An optional without a value means that no seed was asked for; 0 is a seed like any
            // other.
            options.seed = seed;
        } else {
            // Flags must match the whole argument, so --seed=5 and a stray file name end up here.
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (!options.screenshotDir.empty() && options.headless) {
        error = "--screenshot needs the window backend (leave out --headless)";
        return false;
    }
    return true;
}
