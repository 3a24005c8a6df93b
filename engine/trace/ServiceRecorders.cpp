/*
 * Wraps the audio, store, URL, analytics and log services so that calls are written to the trace
 * sink and then passed on. The line goes out before the call is forwarded, except for a store
 * read, whose line needs the value. The store wrapper must have an inner object; the others also
 * work without one and then only record.
 */
#include "engine/trace/ServiceRecorders.h"

#include "engine/services/TraceSink.h"

namespace engine {

void TracingAudio::preloadMusic(const std::string& file)
{
    TraceLine("music", "preload").quoted(file).to(&sink_);
    if (inner_ != nullptr) inner_->preloadMusic(file);
}

void TracingAudio::playMusic(const std::string& file, bool loop)
{
    // Gives, for example, `music play "a.mp3" loop`.
    TraceLine("music", "play").quoted(file).word(loop ? "loop" : "once").to(&sink_);
    if (inner_ != nullptr) inner_->playMusic(file, loop);
}

void TracingAudio::stopMusic()
{
    TraceLine("music", "stop").to(&sink_);
    if (inner_ != nullptr) inner_->stopMusic();
}

void TracingAudio::preloadEffect(const std::string& file)
{
    TraceLine("effect", "preload").quoted(file).to(&sink_);
    if (inner_ != nullptr) inner_->preloadEffect(file);
}

unsigned TracingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // The numbers have no labels, so their order carries the meaning: pitch 1, pan 0 and gain 0.5
    // end the line as `1 0 0.5`.
    TraceLine("effect", "play").quoted(file).word(loop ? "loop" : "once").number(pitch).number(pan).number(gain).to(&sink_);
    if (inner_ != nullptr) {
        return inner_->playEffect(file, loop, pitch, pan, gain);
    }
    // With nothing playing the sound, the count stands in for the inner object's number, so
    // successive calls still get different ones.
    return ++nextEffect_;
}

void TracingAudio::stopAllEffects()
{
    TraceLine("effect", "stop-all").to(&sink_);
    if (inner_ != nullptr) inner_->stopAllEffects();
}

void TracingAudio::setMusicVolume(float volume)
{
    TraceLine("music", "volume").number(volume).to(&sink_);
    if (inner_ != nullptr) inner_->setMusicVolume(volume);
}

void TracingAudio::setEffectsVolume(float volume)
{
    TraceLine("effect", "volume").number(volume).to(&sink_);
    if (inner_ != nullptr) inner_->setEffectsVolume(volume);
}

int TracingStore::getInteger(const std::string& key)
{
    // Read first, because the recorded line ends with the value found.
    const int value = inner_->getInteger(key);
    TraceLine("store", "get").quoted(key).number(value).to(&sink_);
    return value;
}

void TracingStore::setInteger(const std::string& key, int value)
{
    TraceLine("store", "set").quoted(key).number(value).to(&sink_);
    inner_->setInteger(key, value);
}

void TracingStore::flush()
{
    // Records that a flush was asked for; the line says nothing about whether the inner store
    // wrote anything.
    TraceLine("store", "flush").to(&sink_);
    inner_->flush();
}

bool TracingUrlOpener::openUrl(const std::string& url)
{
    TraceLine("url", "open").quoted(url).to(&sink_);
    // Without an inner opener the address counts as accepted, so the caller carries on as if the
    // page had opened.
    return inner_ == nullptr || inner_->openUrl(url);
}

void TracingAnalytics::flurryInit()
{
    TraceLine("flurry", "init").to(&sink_);
    if (inner_ != nullptr) inner_->flurryInit();
}

void TracingAnalytics::flurryEvent(const std::string& name)
{
    TraceLine("flurry", "event").quoted(name).to(&sink_);
    if (inner_ != nullptr) inner_->flurryEvent(name);
}

void TracingAnalytics::flurryEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    // Kept in a variable because the number of pairs varies. The map is sorted by key, so the same
    // parameters give the same line in whatever order they were added: `flurry event "end"
    // "level"="3" "won"="1"`.
    TraceLine line("flurry", "event");
    line.quoted(name);
    for (const auto& [key, value] : parameters) {
        line.pair(key, value);
    }
    line.to(&sink_);
    if (inner_ != nullptr) inner_->flurryEvent(name, parameters);
}

void TracingAnalytics::gaInit()
{
    TraceLine("ga", "init").to(&sink_);
    if (inner_ != nullptr) inner_->gaInit();
}

void TracingAnalytics::gaScreen(const std::string& name)
{
    TraceLine("ga", "screen").quoted(name).to(&sink_);
    if (inner_ != nullptr) inner_->gaScreen(name);
}

void TracingAnalytics::gaEvent(const std::string& category, const std::string& action, const std::string& label, int value)
{
    // An empty label is still recorded, as `""`, so the value stays the fourth argument.
    TraceLine("ga", "event").quoted(category).quoted(action).quoted(label).number(value).to(&sink_);
    if (inner_ != nullptr) inner_->gaEvent(category, action, label, value);
}

void TracingLogger::debug(const std::string& text)
{
    // This channel has no verb: the quoted text follows `log` directly, and a message of several
    // lines still makes one record.
    sink_.record("log " + traceQuote(text));
    if (inner_ != nullptr) inner_->debug(text);
}

void TracingLogger::platform(char priority, const std::string& tag, const std::string& text)
{
    // The priority letter takes the place of the verb, as in `android-log I "tag" "text"`. The
    // temporary string lasts until the end of the statement, and TraceLine copies it.
    TraceLine("android-log", std::string(1, priority).c_str()).quoted(tag).quoted(text).to(&sink_);
    if (inner_ != nullptr) inner_->platform(priority, tag, text);
}

} // namespace engine
