#include "engine/backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "engine/events/PixelInput.h"
#include "engine/services/Logger.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(const HeadlessOptions& options)
    : random_(options.seed),
      // No speakers, no browser, no analytics service: the trace is all there is of them.
      services_(options.trace, [this] { return time(); }, {.logger = options.logger, .random = &random_, .jni = options.jni})
{
    director_ = options.assetSource != nullptr
                    ? std::make_unique<Director>(services_.services(), options.assetSource, options.frame)
                    : std::make_unique<Director>(services_.services(), options.assets, options.frame);
    // The log is an entry point with no node in hand: the game's start-up lines (before the
    // first frame) reach this engine's log through the current director.
    director_->makeCurrent();
    // Opened with the director in place, so that a damaged store file is logged in the trace.
    if (options.storeFile.empty()) {
        store_ = std::make_unique<MemoryKeyValueStore>();
    } else {
        store_ = std::make_unique<FileKeyValueStore>(options.storeFile);
    }
    services_.setStore(*store_);
}

HeadlessRuntime::~HeadlessRuntime()
{
    director_.reset();
}

void HeadlessRuntime::step()
{
    ++frames_;
    if (director_->isAnimating() && !director_->hasEnded()) {
        director_->stepFrame(kFrameSeconds);
    }
}

void HeadlessRuntime::advance(double seconds)
{
    const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
    for (long long i = 0; i < frames && !director_->hasEnded(); ++i) {
        step();
    }
}

void HeadlessRuntime::touch(TouchPhase phase, int touchId, Vec2 designPoint)
{
    const View* view = director_->view();
    if (view == nullptr) {
        return;
    }
    queueTouchFromPixels(*director_, phase, touchId, view->designToPixel(designPoint));
}

void HeadlessRuntime::key(int keyCode, bool pressed)
{
    queueKey(*director_, keyCode, pressed);
}

void HeadlessRuntime::record(const TraceLine& line)
{
    line.to(&services_.sink());
}

} // namespace engine
