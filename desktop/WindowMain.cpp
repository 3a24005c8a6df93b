#include "desktop/WindowMain.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "engine/backends/headless/ScriptDriver.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/UserDataPath.h"
#include "engine/jni/EmbeddedJvm.h"
#include "game/app/GameApp.h"

namespace {

void explainNoDisplay(const std::string& reason)
{
    std::cerr << "tumblecove: cannot open a window: there is no display here (" << reason << ").\n"
              << "Without a display the game still runs:\n"
              << "  headless, driven by a script:   tumblecove --headless --script FILE\n"
              << "  with screenshots of a script:   SDL_VIDEODRIVER=dummy tumblecove --script FILE --screenshot DIR\n"
              << "(a script is one command a line: advance 1.6, tap X Y, key 6, shot NAME, …)\n";
}

// Where the trace goes: a file, standard output, or nowhere; false when the file cannot be made.
bool openTrace(const Options& options, std::ofstream& file, std::ostream*& trace)
{
    trace = nullptr;
    if (options.trace.empty()) {
        return true;
    }
    if (options.trace == "-") {
        trace = &std::cout;
        return true;
    }
    file.open(options.trace, std::ios::trunc);
    if (!file) {
        std::cerr << "tumblecove: cannot write trace " << options.trace << '\n';
        return false;
    }
    trace = &file;
    return true;
}

engine::SdlOptions sessionOptions(const Options& options, bool scripted, std::ostream* trace)
{
    engine::SdlOptions session;
    session.canvas = scripted ? engine::SdlOptions::Canvas::Offscreen : engine::SdlOptions::Canvas::Window;
    session.frame = options.frame;
    session.frameGiven = options.frameGiven;
    session.fullscreen = options.fullscreen && !scripted;
    session.seed = options.seed;
    session.assets = options.assets;
    // A screenshot run is a rehearsal: it keeps the player's own store out of it unless told.
    session.storeFile = !options.store.empty() ? options.store : scripted ? "" : engine::defaultStorePath();
    session.trace = trace;
    session.openUrls = !scripted;
    return session;
}

int runScript(engine::SdlRuntime& runtime, GameApp& app, const Options& options)
{
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file || std::filesystem::is_directory(options.script)) {
            std::cerr << "tumblecove: cannot read script " << options.script << '\n';
            return 2;
        }
        script = &file;
    }
    engine::ScriptDriver driver(runtime, {[&app] { app.enteredBackground(); }, [&app] { app.willEnterForeground(); }},
                                runtime.shotCommand(options.screenshotDir));
    return driver.run(*script, std::cerr) == engine::ScriptDriver::Outcome::ScriptError ? 2 : 0;
}

} // namespace

int runWindow(const Options& options)
{
    const bool scripted = !options.screenshotDir.empty();
    if (!scripted && options.script != "-") {
        std::cerr << "tumblecove: --script runs with --screenshot DIR (or --headless); opening the window to play\n";
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (!openTrace(options, traceFile, trace)) {
        return 2;
    }
    if (scripted) {
        // A screenshot run makes no sound: no device is opened, unless one is asked for.
        ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    }
    Options chosen = options;
    if (scripted && !chosen.seed) {
        chosen.seed = std::random_device{}();
        std::cerr << "tumblecove: seed " << *chosen.seed << " (pass --seed " << *chosen.seed << " to replay this run)\n";
    }

    engine::SdlOptions session = sessionOptions(chosen, scripted, trace);
    if (!options.hostClasspath.empty()) {
        session.jni = engine::EmbeddedJvm::start(options.hostClasspath, {});
        if (session.jni == nullptr) {
            std::cerr << "tumblecove: cannot start a Java VM with " << options.hostClasspath << '\n';
            return 2;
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
    GameApp* app = tumblecoveMain();
    app->initContextAttributes();
    app->launch();
    if (!runtime.openCanvas()) {
        std::cerr << "tumblecove: " << runtime.error() << '\n';
        return 1;
    }

    int status = 0;
    if (scripted) {
        status = runScript(runtime, *app, options);
    } else {
        runtime.runInteractive();
    }
    if (options.stats) {
        runtime.stats().report(std::cerr);
    }
    if (trace != nullptr) {
        trace->flush();
    }
    return status;
}
