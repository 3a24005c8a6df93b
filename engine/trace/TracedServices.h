#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "engine/stores/KeyValueStores.h"
#include "engine/services/Services.h"
#include "engine/services/TraceSink.h"
#include "engine/trace/ServiceRecorders.h"

namespace engine {

/// The services as the game sees them, on any backend: every call is written to the trace
/// (when one is kept) and then handed to the backend's own service, which may be missing
/// (no speakers, no browser, no analytics). Owns the sink and the recording decorators.
///
/// The store and the audio can be given later: a store file that turns out damaged logs
/// through the director, and a backend's audio may need the director's resource lookup, so
/// both come after the director exists. Until then the store is an empty one in memory.
class TracedServices {
public:
    /// The backend's own services; all but `random` may be null.
    struct Backend {
        Audio* audio = nullptr;
        UrlOpener* urls = nullptr;
        Analytics* analytics = nullptr;
        Logger* logger = nullptr;
        RandomSource* random = nullptr;
        JniService* jni = nullptr;
    };

    /// Records to `trace` (null: nothing is recorded) with times from `clock`.
    TracedServices(std::ostream* trace, std::function<double()> clock, const Backend& backend);
    TracedServices(const TracedServices&) = delete;
    TracedServices& operator=(const TracedServices&) = delete;

    /// The services to hand to the director; they stay valid for this object's life.
    const Services& services() const { return services_; }
    /// Puts the backend's store behind the recording one.
    void setStore(KeyValueStore& store) { store_->setInner(store); }
    /// Puts the backend's audio behind the recording one.
    void setAudio(Audio* audio) { audio_->setInner(audio); }
    /// Where driver lines (dumps, store values) go; records nothing without a trace.
    TraceSink& sink() { return *sink_; }

private:
    std::unique_ptr<TraceSink> sink_;
    MemoryKeyValueStore standInStore_;
    std::unique_ptr<TracingAudio> audio_;
    std::unique_ptr<TracingStore> store_;
    std::unique_ptr<TracingUrlOpener> urls_;
    std::unique_ptr<TracingAnalytics> analytics_;
    std::unique_ptr<TracingLogger> logger_;
    Services services_;
};

} // namespace engine
