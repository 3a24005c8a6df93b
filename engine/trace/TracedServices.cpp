/*
 * Puts recording decorators in front of the backend's services: the constructor picks one sink,
 * builds each decorator around it, then publishes raw pointers to them in the struct callers
 * receive.
 */
#include "engine/trace/TracedServices.h"

namespace engine {

namespace {
// Keeps the decorators' code path the same whether or not a trace is kept.
class NullTraceSink final : public TraceSink {
public:
    void record(const std::string&) override {}
};
} // namespace

TracedServices::TracedServices(std::ostream* trace, std::function<double()> clock, const Backend& backend)
{
    if (trace != nullptr) {
        sink_ = std::make_unique<StreamTraceSink>(*trace, std::move(clock));
    } else {
        sink_ = std::make_unique<NullTraceSink>();
    }
    // Each decorator takes a reference to the sink, so the sink has to be created first.
    audio_ = std::make_unique<TracingAudio>(*sink_, backend.audio);
    store_ = std::make_unique<TracingStore>(*sink_, standInStore_);
    urls_ = std::make_unique<TracingUrlOpener>(*sink_, backend.urls);
    analytics_ = std::make_unique<TracingAnalytics>(*sink_, backend.analytics);
    logger_ = std::make_unique<TracingLogger>(*sink_, backend.logger);

    services_.audio = audio_.get();
    services_.store = store_.get();
    services_.urls = urls_.get();
    services_.analytics = analytics_.get();
    services_.logger = logger_.get();
    services_.random = backend.random;
    // Null without a trace, even though `sink_` then holds a discarding sink, so `services_.trace`
    // shows whether a trace is kept.
    services_.trace = trace != nullptr ? sink_.get() : nullptr;
    services_.jni = backend.jni;
}

} // namespace engine
