#include "desktop/WindowMain.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "desktop/FileLogger.h"
#include "desktop/SessionSetup.h"
#include "desktop/Version.h"
#include "desktop/icon/GameIcon.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/UserDataPath.h"
#include "engine/base/AssetSource.h"
#include "game/app/GameApp.h"

namespace {

// The window's icon: large enough for a dock or a task switcher, which scale it down.
constexpr int kWindowIconPixels = 128;

void explainNoDisplay(const std::string& reason)
{
    std::cerr << "tumblecove: cannot open a window: there is no display here (" << reason << ").\n"
              << "Without a display the game still runs:\n"
              << "  headless, driven by a script:   tumblecove --headless --script FILE\n"
              << "  with screenshots of a script:   SDL_VIDEODRIVER=dummy tumblecove --script FILE --screenshot DIR\n"
              << "(a script is one command a line: advance 1.6, tap X Y, key 6, shot NAME, …)\n";
}

// The store a run uses: the one given; else a screenshot run, a rehearsal, keeps the
// player's own store out of it (in memory), and a window to play in uses the player's.
std::string storeFileFor(const Options& options, bool scripted)
{
    if (!options.store.empty()) {
        return options.store;
    }
    return scripted ? "" : engine::defaultStorePath();
}

engine::SdlOptions sessionOptions(const Options& options, bool scripted, const SessionSetup& setup, const std::string& storeFile)
{
    engine::SdlOptions session;
    session.canvas = scripted ? engine::SdlOptions::Canvas::Offscreen : engine::SdlOptions::Canvas::Window;
    session.frame = options.frame;
    session.frameGiven = options.frameGiven;
    session.fullscreen = options.fullscreen && !scripted;
    session.seed = setup.seed();
    std::string error;
    // A folder or an archive: main() has found game data there already.
    session.assetSource = engine::openAssetSource(options.assets, error);
    session.storeFile = storeFile;
    session.trace = setup.trace();
    session.openUrls = !scripted;
    session.jni = setup.jni();
    session.title = "Tumble Cove";
    if (!scripted) {
        session.icon = drawGameIcon(kWindowIconPixels);
    }
    return session;
}

} // namespace

int runWindow(const Options& options)
{
    const bool scripted = !options.screenshotDir.empty();
    if (!scripted && options.script != "-") {
        std::cerr << "tumblecove: --script runs with --screenshot DIR (or --headless); opening the window to play\n";
    }
    const std::string storeFile = storeFileFor(options, scripted);
    SessionSetup setup;
    const int status = setup.prepare(options, {.trace = nullptr, .readsScript = scripted, .storeFile = storeFile});
    if (status != 0) {
        return status;
    }
    if (scripted) {
        // A screenshot run makes no sound: no device is opened, unless one is asked for.
        ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    }
    engine::SdlOptions session = sessionOptions(options, scripted, setup, storeFile);
    // A window to play in keeps the game's log lines out of the terminal (a screenshot run,
    // like a headless one, is a tool and keeps them on standard error).
    std::unique_ptr<FileLogger> logFile;
    if (!scripted) {
        logFile = std::make_unique<FileLogger>(engine::defaultLogPath(), options.verbose);
        // The file starts with what a bug report needs: which build, which seed.
        logFile->debug(versionText() + ", seed " + std::to_string(setup.seed()));
        session.logger = logFile.get();
        // A save that fails must reach the player's terminal too, not only a file they may
        // never open (and which a full disk may keep empty).
        if (!options.verbose) {
            session.storeProblem = [](const std::string& line) { std::cerr << "tumblecove: " << line << '\n'; };
        }
    }
    engine::SdlRuntime runtime(session);
    if (!runtime.ready()) {
        if (runtime.lacksDisplay()) {
            explainNoDisplay(runtime.error());
        } else {
            std::cerr << "tumblecove: cannot start SDL: " << runtime.error() << '\n';
        }
        return 1;
    }
    GameApp& app = SessionSetup::launchGame(options, runtime.director());
    if (!runtime.openCanvas()) {
        std::cerr << "tumblecove: " << runtime.error() << '\n';
        return 1;
    }

    int result = 0;
    if (scripted) {
        result = setup.runScript(runtime, app, runtime.shotCommand(options.screenshotDir));
    } else {
        runtime.runInteractive();
        if (setup.trace() != nullptr) {
            setup.trace()->flush();
        }
    }
    if (options.stats) {
        runtime.stats().report(std::cerr);
    }
    return result;
}
