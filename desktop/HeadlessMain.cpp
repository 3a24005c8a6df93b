#include "desktop/HeadlessMain.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/backends/headless/ScriptDriver.h"
#include "engine/jni/EmbeddedJvm.h"
#include "game/app/GameApp.h"

int runHeadless(const Options& options)
{
    std::ifstream scriptFile;
    std::istream* script = &std::cin;
    if (options.script != "-") {
        scriptFile.open(options.script);
        if (!scriptFile || std::filesystem::is_directory(options.script)) {
            std::cerr << "tumblecove: cannot read script " << options.script << '\n';
            return 2;
        }
        script = &scriptFile;
    }
    std::ofstream traceFile;
    std::ostream* trace = &std::cout;
    if (!options.trace.empty() && options.trace != "-") {
        traceFile.open(options.trace, std::ios::trunc);
        if (!traceFile) {
            std::cerr << "tumblecove: cannot write trace " << options.trace << '\n';
            return 2;
        }
        trace = &traceFile;
    }

    engine::HeadlessOptions headless;
    headless.frame = options.frame;
    if (options.seed) {
        headless.seed = *options.seed;
    } else {
        headless.seed = std::random_device{}();
        std::cerr << "tumblecove: seed " << headless.seed << " (pass --seed " << headless.seed << " to replay this run)\n";
    }
    headless.assets = options.assets;
    headless.storeFile = options.store;
    headless.trace = trace;
    if (!options.hostClasspath.empty()) {
        // Started before the runtime: its log line, if it fails, goes to standard error.
        headless.jni = engine::EmbeddedJvm::start(options.hostClasspath, {});
        if (headless.jni == nullptr) {
            std::cerr << "tumblecove: cannot start a Java VM with " << options.hostClasspath << '\n';
            return 2;
        }
    }
    engine::HeadlessRuntime runtime(headless);

    GameApp* app = tumblecoveMain();
    app->initContextAttributes();
    app->launch();

    engine::ScriptDriver driver(runtime, {[app] { app->enteredBackground(); }, [app] { app->willEnterForeground(); }});
    const auto outcome = driver.run(*script, std::cerr);
    trace->flush();
    return outcome == engine::ScriptDriver::Outcome::ScriptError ? 2 : 0;
}
