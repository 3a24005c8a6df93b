/*
 * Runs the session on the SDL runtime, drawing into a window, when the build has SDL. The factory
 * starts the runtime and checks it, and openSurface later opens the canvas, so the app can set
 * context attributes in between. Without SDL the same factory only reports an error, which lets
 * the callers link unchanged.
 */
#include "android/SessionBackend.h"

#ifdef TUMBLECOVE_HAVE_SDL

#include "engine/backends/sdl/SdlRuntime.h"

namespace {

class WindowBackend final : public SessionBackend {
public:
    WindowBackend(const engine::SdlOptions& options, bool fixedClock) : runtime_(options), fixedClock_(fixedClock) {}
    bool ready() const { return runtime_.ready(); }
    const std::string& error() const { return runtime_.error(); }

    engine::Director& director() override { return runtime_.director(); }
    bool openSurface(std::string& error) override
    {
        if (!runtime_.openCanvas()) {
            error = runtime_.error();
            return false;
        }
        return true;
    }
    void resizeSurface(engine::Size pixels) override { runtime_.resizeFrame(pixels); }
    void frame() override
    {
        // A fixed clock takes the runtime's plain step; otherwise its interactive frame follows
        // real time.
        if (fixedClock_) {
            runtime_.step();
        } else {
            runtime_.interactiveFrame();
        }
    }

private:
    engine::SdlRuntime runtime_;
    bool fixedClock_;
};

} // namespace

std::unique_ptr<SessionBackend> makeWindowBackend(const SessionConfig& config, engine::Size frame, std::string& error)
{
    engine::SdlOptions options;
    options.canvas = engine::SdlOptions::Canvas::Window;
    options.frame = frame;
    options.frameGiven = true;
    options.seed = config.seed;
    options.assetSource = config.assets;
    options.storeFile = config.storeFile;
    options.trace = config.trace;
    // A rehearsal on a fixed clock (a test) opens no web pages.
    options.openUrls = !config.fixedClock;
    options.jni = config.jni;
    options.logger = config.logger;
    options.title = "Tumble Cove";
    auto backend = std::make_unique<WindowBackend>(options, config.fixedClock);
    if (!backend->ready()) {
        // error() refers to text inside the runtime, so it is copied out before returning null
        // destroys the backend.
        error = "cannot start SDL: " + backend->error();
        return nullptr;
    }
    return backend;
}

#else

// Reached when the host asks for backend=window: startEngine logs this text and returns false,
// while the headless backend still works.
std::unique_ptr<SessionBackend> makeWindowBackend(const SessionConfig&, engine::Size, std::string& error)
{
    error = "this build has no window backend";
    return nullptr;
}

#endif
