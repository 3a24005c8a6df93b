/*
 * Keeps the parents' choices in memory, in the store and in the audio volumes. `load` runs first
 * and combines the stored values with the run's overrides; each setter then updates the member and
 * the store at once, and the two sound setters the volume too.
 */
#include "game/app/ParentSettings.h"

#include "engine/core/Log.h"
#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/Languages.h"

namespace {
float level(bool on)
{
    return on ? 1.0f : 0.0f;
}

void store(engine::KeyValueStore& store, const char* key, bool changed)
{
    store.setInteger(key, changed ? 1 : 0);
    store.flush();
}
} // namespace

void ParentSettings::load(engine::KeyValueStore& store, const RunOverrides& overrides, engine::Audio& audio)
{
    // The stored flag means "off", so 0 reads as on. A mute override wins over it for this run but
    // is not written back.
    music_ = store.peekInteger(kMusicOffKey) == 0 && !overrides.mute;
    sounds_ = store.peekInteger(kSoundsOffKey) == 0 && !overrides.mute;
    keepChildInGame_ = store.peekInteger(kKeepChildInGameKey) != 0 || overrides.keepChildInGame;
    showWord_ = store.peekInteger(kShowWordKey) != 0;
    storedLanguage_ = languages::fromStored(store.peekInteger(kLanguageKey));
    // Only silence is applied here; when music is on, the volume is left as the audio has it.
    if (!music_) {
        audio.setMusicVolume(0.0f);
    }
    if (!sounds_) {
        audio.setEffectsVolume(0.0f);
    }
    const std::string changed = differences();
    if (!changed.empty()) {
        engine::log("Settings: %s", changed.c_str());
    }
}

void ParentSettings::setMusic(bool on, engine::KeyValueStore& kept, engine::Audio& audio)
{
    music_ = on;
    // The value is inverted to match the key: turning music off stores 1. Setting it on also ends
    // a mute override for the rest of the run.
    store(kept, kMusicOffKey, !on);
    audio.setMusicVolume(level(on));
}

void ParentSettings::setSounds(bool on, engine::KeyValueStore& kept, engine::Audio& audio)
{
    sounds_ = on;
    store(kept, kSoundsOffKey, !on);
    audio.setEffectsVolume(level(on));
}

void ParentSettings::setKeepChildInGame(bool on, engine::KeyValueStore& kept)
{
    keepChildInGame_ = on;
    store(kept, kKeepChildInGameKey, on);
}

void ParentSettings::setShowWord(bool on, engine::KeyValueStore& kept)
{
    showWord_ = on;
    store(kept, kShowWordKey, on);
}

void ParentSettings::setLanguage(const std::string& code, engine::KeyValueStore& kept)
{
    storedLanguage_ = code;
    // The store gets the language's place in the list, so "fr" is kept as 3.
    kept.setInteger(kLanguageKey, languages::toStored(code));
    kept.flush();
}

std::string ParentSettings::differences() const
{
    std::string text;
    // Puts a comma before each part but the first, giving for example "music off, sounds off";
    // with no differences the text stays empty and `load` logs nothing.
    const auto add = [&text](const char* part) { text += (text.empty() ? "" : ", ") + std::string(part); };
    if (!music_) add("music off");
    if (!sounds_) add("sounds off");
    if (keepChildInGame_) add("the back key on the title keeps the child in the game");
    if (showWord_) add("the word shown as it is spoken");
    return text;
}
