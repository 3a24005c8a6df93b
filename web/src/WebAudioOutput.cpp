/*
 * Passes the game's sound calls on to the page, making sure first that the page has the file's
 * bytes. Preloading and playing both go through handedOver(), which asks the page and, if need be,
 * finds, reads, size-checks and hands over the file. A file that fails any of these goes into
 * unreadable_, so later calls for it give up at once and print nothing.
 */
#include "web/src/WebAudioOutput.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include <emscripten/emscripten.h>

#include "engine/backends/sdl/SoundFileCheck.h"
#include "engine/base/AssetSource.h"
#include "engine/core/Resources.h"

// The page's side of the sound (web/page/sound.js, linked into tumblecove.js).
EM_JS(int, tumblecove_sound_has, (const char* name), { return Module.tumblecoveSound.has(UTF8ToString(name)) ? 1 : 0; });
// slice makes a copy, which the page needs: the C++ string holding the bytes is gone once
// handedOver() returns.
EM_JS(void, tumblecove_sound_take, (const char* name, int music, const char* bytes, int length), {
    Module.tumblecoveSound.take(UTF8ToString(name), music !== 0, HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, tumblecove_sound_play_music, (const char* name, int loop), {
    Module.tumblecoveSound.playMusic(UTF8ToString(name), loop !== 0);
});
EM_JS(void, tumblecove_sound_stop_music, (), { Module.tumblecoveSound.stopMusic(); });
EM_JS(int, tumblecove_sound_play_effect, (const char* name, int loop, float pan, float gain), {
    return Module.tumblecoveSound.playEffect(UTF8ToString(name), loop !== 0, pan, gain) ? 1 : 0;
});
EM_JS(void, tumblecove_sound_stop_effects, (), { Module.tumblecoveSound.stopEffects(); });
EM_JS(void, tumblecove_sound_levels, (float music, float effects), { Module.tumblecoveSound.setLevels(music, effects); });

namespace {
float level(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
} // namespace

WebAudioOutput::WebAudioOutput(const engine::Resources& resources) : resources_(resources) {}

void WebAudioOutput::noteOnce(const std::string& file, const std::string& text)
{
    // insert reports true only for a name not yet in the set, so one set both silences repeats and
    // stops further tries.
    if (unreadable_.insert(file).second) {
        std::cerr << "tumblecove: " << text << '\n';
    }
}

bool WebAudioOutput::handedOver(const std::string& file, bool music)
{
    if (unreadable_.count(file) != 0) {
        return false;
    }
    // Nothing here remembers what was handed over: whenever the page answers no, the file is read
    // and given again.
    if (tumblecove_sound_has(file.c_str()) != 0) {
        return true;
    }
    const std::string entry = resources_.locate(file);
    if (entry.empty()) {
        noteOnce(file, "missing sound: " + file);
        return false;
    }
    std::string bytes;
    if (!resources_.source().read(entry, bytes)) {
        noteOnce(file, "cannot play " + std::string(music ? "music " : "sound ") + file + ": it cannot be read");
        return false;
    }
    // Empty text means the size is accepted; otherwise it is the reason, and goes into the note.
    const std::string refused = engine::soundSizeRefusal(static_cast<std::uintmax_t>(bytes.size()));
    if (!refused.empty()) {
        noteOnce(file, "cannot play " + std::string(music ? "music " : "sound ") + file + ": " + refused);
        return false;
    }
    tumblecove_sound_take(file.c_str(), music ? 1 : 0, bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

void WebAudioOutput::preloadMusic(const std::string& file)
{
    handedOver(file, true);
}

void WebAudioOutput::playMusic(const std::string& file, bool loop)
{
    // When the file cannot be had, the page is not called, so music already playing is left alone.
    if (handedOver(file, true)) {
        tumblecove_sound_play_music(file.c_str(), loop ? 1 : 0);
    }
}

void WebAudioOutput::stopMusic()
{
    tumblecove_sound_stop_music();
}

void WebAudioOutput::preloadEffect(const std::string& file)
{
    handedOver(file, false);
}

unsigned WebAudioOutput::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (!handedOver(file, false)) {
        return 0;
    }
    // Noted once for the whole output, not once a file; the effect still plays, at pitch 1.
    if (pitch != 1.0f && !pitchNoted_) {
        pitchNoted_ = true;
        std::cerr << "tumblecove: sounds play at pitch 1 only\n";
    }
    if (tumblecove_sound_play_effect(file.c_str(), loop ? 1 : 0, std::clamp(pan, -1.0f, 1.0f), level(gain)) == 0) {
        return 0;
    }
    // Counts only effects the page agreed to play, so the first is 1 and 0 stays free to mean that
    // nothing played.
    return ++nextEffect_;
}

void WebAudioOutput::stopAllEffects()
{
    tumblecove_sound_stop_effects();
}

void WebAudioOutput::setMusicVolume(float volume)
{
    // The -1 stands in the place of the effects' level. level() gives 0 to 1, so it cannot be
    // mistaken for a volume somebody set.
    tumblecove_sound_levels(level(volume), -1.0f);
}

void WebAudioOutput::setEffectsVolume(float volume)
{
    tumblecove_sound_levels(-1.0f, level(volume));
}
