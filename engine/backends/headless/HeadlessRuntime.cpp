#include "engine/backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "engine/events/PixelInput.h"
#include "engine/services/Logger.h"

namespace engine {

namespace {
// A trace sink that records nothing; decorators always have somewhere to write.
class NullTraceSink final : public TraceSink {
public:
    void record(const std::string&) override {}
};
} // namespace

HeadlessRuntime::HeadlessRuntime(const HeadlessOptions& options) : random_(options.seed)
{
    if (options.trace != nullptr) {
        sink_ = std::make_unique<StreamTraceSink>(*options.trace, [this] { return time(); });
    } else {
        sink_ = std::make_unique<NullTraceSink>();
    }
    audio_ = std::make_unique<TracingAudio>(*sink_, nullptr);
    urls_ = std::make_unique<TracingUrlOpener>(*sink_, nullptr);
    analytics_ = std::make_unique<TracingAnalytics>(*sink_, &noAnalytics_);
    logger_ = std::make_unique<TracingLogger>(*sink_, nullptr);

    Services services;
    services.audio = audio_.get();
    services.urls = urls_.get();
    services.analytics = analytics_.get();
    services.logger = logger_.get();
    services.random = &random_;
    services.trace = options.trace != nullptr ? sink_.get() : nullptr;
    services.jni = options.jni;
    // The store is set right below, once it can log through the director.
    MemoryKeyValueStore placeholder;
    services.store = &placeholder;
    director_ = std::make_unique<Director>(services, options.assets, options.frame);
    director_->makeCurrent();

    if (options.storeFile.empty()) {
        store_ = std::make_unique<MemoryKeyValueStore>();
    } else {
        store_ = std::make_unique<FileKeyValueStore>(options.storeFile);
    }
    tracedStore_ = std::make_unique<TracingStore>(*sink_, *store_);
    services.store = tracedStore_.get();
    director_->setServices(services);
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
    line.to(sink_.get());
}

} // namespace engine
