#include "desktop/SessionSetup.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "desktop/SystemLanguages.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/stores/DurableFile.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"

int SessionSetup::prepare(const Options& options, const Defaults& defaults)
{
    // A store that is not a file (a folder, a device, a named pipe) is never read or written:
    // the store says so and the run keeps its values in memory, so there is nothing to lock.
    if (!defaults.storeFile.empty() && engine::durable_file::otherKindOfFile(defaults.storeFile).empty()) {
        std::string error;
        switch (lock_.acquire(defaults.storeFile, error)) {
        case StoreLock::Outcome::Locked:
            break;
        case StoreLock::Outcome::HeldElsewhere:
            std::cerr << "tumblecove: Tumble Cove is already running on " << defaults.storeFile
                      << "; close the other copy first (or use --store FILE)\n";
            return 1;
        case StoreLock::Outcome::Failed:
            // A folder without locks (some network file systems) still lets the game be played.
            std::cerr << "tumblecove: " << error << "; carrying on without a lock\n";
            break;
        }
    }
    if (defaults.readsScript && !openScript(options)) {
        return 2;
    }
    if (!openTrace(options, defaults.trace)) {
        return 2;
    }
    chooseSeed(options);
    return startJvm(options) ? 0 : 2;
}

bool SessionSetup::openScript(const Options& options)
{
    script_ = &std::cin;
    if (options.script == "-") {
        return true;
    }
    // Only a regular file: a device would never end, a named pipe would wait for a writer
    // (standard input, "-", is the way to pipe a script in).
    if (const std::string kind = engine::durable_file::otherKindOfFile(options.script); !kind.empty()) {
        std::cerr << "tumblecove: cannot read script " << options.script << ": it is " << kind
                  << ", not a file (use --script - to read a script from standard input)\n";
        return false;
    }
    scriptFile_.open(options.script);
    if (!scriptFile_) {
        std::cerr << "tumblecove: cannot read script " << options.script << '\n';
        return false;
    }
    script_ = &scriptFile_;
    return true;
}

bool SessionSetup::openTrace(const Options& options, std::ostream* fallback)
{
    if (options.trace.empty()) {
        trace_ = fallback;
        return true;
    }
    if (options.trace == "-") {
        trace_ = &std::cout;
        return true;
    }
    traceFile_.open(options.trace, std::ios::trunc);
    if (!traceFile_) {
        std::cerr << "tumblecove: cannot write trace " << options.trace << '\n';
        return false;
    }
    trace_ = &traceFile_;
    return true;
}

void SessionSetup::chooseSeed(const Options& options)
{
    if (options.seed) {
        seed_ = *options.seed;
        return;
    }
    seed_ = std::random_device{}();
    std::cerr << "tumblecove: seed " << seed_ << " (pass --seed " << seed_ << " to replay this run)\n";
}

bool SessionSetup::startJvm(const Options& options)
{
    if (options.hostClasspath.empty()) {
        return true;
    }
    // Started before the runtime: its log line, if it fails, goes to standard error.
    jni_ = engine::EmbeddedJvm::start(options.hostClasspath, {});
    if (jni_ == nullptr) {
        std::cerr << "tumblecove: cannot start a Java VM with " << options.hostClasspath << '\n';
        return false;
    }
    return true;
}

GameApp& SessionSetup::launchGame(const Options& options, engine::Director& director)
{
    GameApp* app = tumblecoveMain();
    app->setRunOverrides({options.mute, options.noQuit, options.language});
    app->setSystemLanguages(systemLanguages([](const char* name) { return std::getenv(name); }));
    app->initContextAttributes(director);
    app->launch(director);
    return *app;
}

int SessionSetup::runScript(engine::ScriptHost& host, GameApp& app, engine::ScriptDriver::ExtraCommand extra)
{
    engine::ScriptDriver driver(host, {[&app] { app.enteredBackground(); }, [&app] { app.willEnterForeground(); }}, std::move(extra));
    const auto outcome = driver.run(*script_, std::cerr);
    if (trace_ != nullptr) {
        trace_->flush();
    }
    return outcome == engine::ScriptDriver::Outcome::ScriptError ? 2 : 0;
}
