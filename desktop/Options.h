#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

/// The command line of `tumblecove`.
struct Options {
    bool headless = false;
    /// Script file, or "-" for standard input.
    std::string script = "-";
    engine::Size frame{1280, 720};
    bool frameGiven = false;
    std::optional<std::uint32_t> seed;
    std::string assets;
    /// Store file; empty means the default (in memory headless, the user's data folder in a window).
    std::string store;
    /// Trace file, or "-" for standard output; empty means the default (stdout headless, none in a window).
    std::string trace;
    bool fullscreen = false;
    std::string screenshotDir;
    bool stats = false;
    std::string hostClasspath;
    std::string checkAssetsDir;
    /// Window: the game's log also on standard error (it always goes to the log file).
    bool verbose = false;
    /// Music and sounds off for this run (the stored settings are left as they are).
    bool mute = false;
    /// The back key (Escape) on the title does not end the game, for this run.
    bool noQuit = false;
    /// The language for this run ("es"); empty: the stored choice, else the system's.
    /// With --check-assets: the one language to check.
    std::string language;
    bool help = false;
    bool version = false;
};

/// Parses the arguments; false with a message naming the bad flag or value.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);
/// The short usage text (printed after a bad flag).
std::string usageText();
/// The --help text: the usage, every flag with its default, and where the script commands are.
std::string helpText();
