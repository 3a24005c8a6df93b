#pragma once

#include "engine/services/Analytics.h"
#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Logger.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class TraceSink;

// Decorators that write one trace line per call and then forward it to the real service
// (which may be null: the headless backend has no speakers and no browser).

class TracingAudio final : public Audio {
public:
    TracingAudio(TraceSink& sink, Audio* inner) : sink_(sink), inner_(inner) {}
    /// Changes the service the calls are forwarded to (null: none).
    void setInner(Audio* inner) { inner_ = inner; }
    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    TraceSink& sink_;
    Audio* inner_;
    unsigned nextEffect_ = 0;
};

class TracingStore final : public KeyValueStore {
public:
    TracingStore(TraceSink& sink, KeyValueStore& inner) : sink_(sink), inner_(&inner) {}
    /// Changes the store the calls are forwarded to.
    void setInner(KeyValueStore& inner) { inner_ = &inner; }
    int getInteger(const std::string& key) override;
    /// Forwarded without a trace line.
    int peekInteger(const std::string& key) override { return inner_->peekInteger(key); }
    void setInteger(const std::string& key, int value) override;
    void flush() override;

private:
    TraceSink& sink_;
    KeyValueStore* inner_;
};

class TracingUrlOpener final : public UrlOpener {
public:
    TracingUrlOpener(TraceSink& sink, UrlOpener* inner) : sink_(sink), inner_(inner) {}
    bool openUrl(const std::string& url) override;

private:
    TraceSink& sink_;
    UrlOpener* inner_;
};

class TracingAnalytics final : public Analytics {
public:
    TracingAnalytics(TraceSink& sink, Analytics* inner) : sink_(sink), inner_(inner) {}
    void flurryInit() override;
    void flurryEvent(const std::string& name) override;
    void flurryEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    void gaInit() override;
    void gaScreen(const std::string& name) override;
    void gaEvent(const std::string& category, const std::string& action, const std::string& label, int value) override;

private:
    TraceSink& sink_;
    Analytics* inner_;
};

class TracingLogger final : public Logger {
public:
    TracingLogger(TraceSink& sink, Logger* inner) : sink_(sink), inner_(inner) {}
    void debug(const std::string& text) override;
    void platform(char priority, const std::string& tag, const std::string& text) override;

private:
    TraceSink& sink_;
    Logger* inner_;
};

} // namespace engine
