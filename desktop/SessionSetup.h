#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>

#include "desktop/Options.h"
#include "desktop/StoreLock.h"
#include "engine/script/ScriptDriver.h"

class GameApp;

namespace engine {
class JniService;
class ScriptHost;
} // namespace engine

/// What the headless and the window mains set up alike, in the order that matters: the
/// store lock first (a second copy must stop before it reads or writes anything), then the
/// script, the trace, the seed and the Java VM. After the runtime is built: launching the
/// game and running a script over it.
class SessionSetup {
public:
    struct Defaults {
        /// Where the trace goes without --trace (null: nowhere).
        std::ostream* trace = nullptr;
        /// Whether this run reads a script (headless and screenshot runs).
        bool readsScript = false;
        /// The store file this run will use; empty for a store in memory (no lock).
        std::string storeFile;
    };

    /// Sets up; 0 when ready, else the exit status (1: another copy holds the store; 2: a file
    /// that cannot be used, a JVM that does not start), with the reason on standard error.
    int prepare(const Options& options, const Defaults& defaults);

    std::istream& script() { return *script_; }
    /// Where trace lines go, or null.
    std::ostream* trace() const { return trace_; }
    /// The run's seed: the one given, or one drawn from the system (and printed).
    std::uint32_t seed() const { return seed_; }
    /// The JNI door to the started JVM, or null.
    engine::JniService* jni() const { return jni_; }

    /// Runs the game's entry point and launches it in the runtime's director (it makes its
    /// view and first scene), with the run's `--mute` and `--no-quit`.
    static GameApp& launchGame(const Options& options, engine::Director& director);
    /// Runs the script over a runtime that the game has launched on; returns the exit status
    /// (0 done, 2 a bad line). The trace is flushed at the end.
    int runScript(engine::ScriptHost& host, GameApp& app, engine::ScriptDriver::ExtraCommand extra = {});

private:
    bool openScript(const Options& options);
    bool openTrace(const Options& options, std::ostream* fallback);
    void chooseSeed(const Options& options);
    bool startJvm(const Options& options);

    StoreLock lock_;
    std::ifstream scriptFile_;
    std::istream* script_ = nullptr;
    std::ofstream traceFile_;
    std::ostream* trace_ = nullptr;
    std::uint32_t seed_ = 0;
    engine::JniService* jni_ = nullptr;
};
