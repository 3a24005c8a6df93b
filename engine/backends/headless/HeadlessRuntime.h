#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/script/ScriptHost.h"
#include "engine/core/Director.h"
#include "engine/stores/KeyValueStores.h"
#include "engine/services/RandomSource.h"
#include "engine/trace/TracedServices.h"

namespace engine {

/// How a headless run is set up.
struct HeadlessOptions {
    /// The frame size in pixels that a view gets.
    Size frame{1280, 720};
    std::uint32_t seed = 1;
    /// The asset root (a folder).
    std::string assets;
    /// The assets from elsewhere (an archive); when set, `assets` is not used.
    std::shared_ptr<const AssetSource> assetSource;
    /// Where the game's log lines go besides the trace (not owned); null: only the trace.
    Logger* logger = nullptr;
    /// A store file; empty keeps the store in memory.
    std::string storeFile;
    /// Where trace lines go; null records nothing.
    std::ostream* trace = nullptr;
    /// The JNI door to a JVM, when one was started; null: every host lookup fails quietly.
    JniService* jni = nullptr;
};

/// The engine on a virtual clock: exactly 1/60 s per frame, scripted input, no window, no
/// sound and no browser. Every call across the platform boundary becomes a trace line.
class HeadlessRuntime final : public ScriptHost {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessRuntime(const HeadlessOptions& options);
    ~HeadlessRuntime() override;

    Director& director() override { return *director_; }
    /// Runs one frame (only the clock moves while the render loop is stopped).
    void step() override;
    /// Runs frames for that much simulated time (rounded to whole frames).
    void advance(double seconds) override;
    /// Simulated seconds since the start.
    double time() const { return static_cast<double>(frames_) * kFrameSeconds; }
    /// Queues one touch event at a design point, through the same pixel path a window uses.
    void touch(TouchPhase phase, int touchId, Vec2 designPoint) override;
    /// Queues a key press or release.
    void key(int keyCode, bool pressed) override;
    /// The store without tracing (what the driver's `store` command reads).
    KeyValueStore& store() override { return *store_; }
    /// Writes a line into the trace on behalf of the driver.
    void record(const TraceLine& line) override;

private:
    std::uint64_t frames_ = 0;
    SeededRandom random_;
    TracedServices services_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Director> director_;
};

} // namespace engine
