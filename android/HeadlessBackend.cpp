/*
 * Runs the session on the engine's headless runtime, with no window behind it. The factory copies
 * the host's configuration into the runtime's options, and the backend then forwards the session's
 * calls to that runtime. Resizing goes through the director's view.
 */
#include "android/SessionBackend.h"

#include "engine/backends/headless/HeadlessRuntime.h"

namespace {

class HeadlessBackend final : public SessionBackend {
public:
    explicit HeadlessBackend(const engine::HeadlessOptions& options) : runtime_(options) {}
    engine::Director& director() override { return runtime_.director(); }
    bool openSurface(std::string&) override { return true; }
    void resizeSurface(engine::Size pixels) override
    {
        // Nothing happens while the director has no view, or when the view already has this size.
        if (engine::View* view = runtime_.director().view(); view != nullptr && view->frameSize() != pixels) {
            view->setFrameSize(pixels);
        }
    }
    void frame() override { runtime_.step(); }

private:
    engine::HeadlessRuntime runtime_;
};

} // namespace

std::unique_ptr<SessionBackend> makeHeadlessBackend(const SessionConfig& config, engine::Size frame)
{
    engine::HeadlessOptions options;
    options.frame = frame;
    options.seed = config.seed;
    options.assetSource = config.assets;
    options.storeFile = config.storeFile;
    options.trace = config.trace;
    options.jni = config.jni;
    options.logger = config.logger;
    return std::make_unique<HeadlessBackend>(options);
}
