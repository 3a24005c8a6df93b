#include "engine/backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Resources.h"

namespace engine {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough voices for a cheer, a burst and the button sounds of a busy moment.
constexpr int kEffectVoices = 32;

Uint8 panLevel(float side)
{
    return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255.0f));
}
} // namespace

SdlAudio::SdlAudio(const Resources& resources) : resources_(resources)
{
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else {
        audioSubsystem_ = true;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
            reason = Mix_GetError();
        } else {
            open_ = true;
            Mix_AllocateChannels(kEffectVoices);
        }
    }
    if (!open_) {
        std::cerr << "tumblecove: no sound device (" << reason << "); carrying on muted\n";
    }
}

SdlAudio::~SdlAudio()
{
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (const auto& effect : effects_.order) {
            Mix_FreeChunk(effect.sound);
        }
        for (const auto& track : tracks_.order) {
            Mix_FreeMusic(track.sound);
        }
        Mix_CloseAudio();
    }
    if (audioSubsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::noteOnce(const std::string& key, const std::string& text)
{
    if (noted_.insert(key).second) {
        std::cerr << "tumblecove: " << text << '\n';
    }
}

std::string SdlAudio::pathOf(const std::string& file)
{
    std::string path = resources_.fullPath(file);
    if (path.empty()) {
        noteOnce(file, "missing sound: " + file);
    }
    return path;
}

template <typename Sound>
Sound* SdlAudio::RecentlyUsed<Sound>::use(const std::string& file)
{
    auto it = where.find(file);
    if (it == where.end()) {
        return nullptr;
    }
    order.splice(order.begin(), order, it->second);
    return it->second->sound;
}

template <typename Sound>
void SdlAudio::RecentlyUsed<Sound>::add(const std::string& file, Sound* sound)
{
    order.push_front({file, sound});
    where[file] = order.begin();
}

Mix_Music* SdlAudio::music(const std::string& file)
{
    if (Mix_Music* track = tracks_.use(file)) {
        return track;
    }
    if (unreadable_.count(file) != 0) {
        return nullptr;
    }
    const std::string path = pathOf(file);
    Mix_Music* loaded = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (loaded == nullptr) {
        if (!path.empty()) {
            noteOnce(file, "cannot play music " + file + ": " + Mix_GetError());
        }
        // A file that failed stays failed: it is not read again on every entry of a screen.
        unreadable_.insert(file);
        return nullptr;
    }
    tracks_.add(file, loaded);
    keepMusicWithinBound();
    return loaded;
}

void SdlAudio::keepMusicWithinBound()
{
    for (auto it = std::prev(tracks_.order.end()); tracks_.size() > kMusicTracksKept && it != tracks_.order.begin();) {
        const auto older = std::prev(it);
        if (it->sound != playing_ || Mix_PlayingMusic() == 0) {
            if (it->sound == playing_) {
                playing_ = nullptr;
            }
            Mix_FreeMusic(it->sound);
            tracks_.where.erase(it->file);
            tracks_.order.erase(it);
        }
        it = older;
    }
}

Mix_Chunk* SdlAudio::chunk(const std::string& file)
{
    if (Mix_Chunk* effect = effects_.use(file)) {
        return effect;
    }
    if (unreadable_.count(file) != 0) {
        return nullptr;
    }
    const std::string path = pathOf(file);
    Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (loaded == nullptr) {
        if (!path.empty()) {
            noteOnce(file, "cannot play sound " + file + ": " + Mix_GetError());
        }
        unreadable_.insert(file);
        return nullptr;
    }
    effects_.add(file, loaded);
    effectBytes_ += loaded->alen;
    keepEffectsWithinBudget(loaded);
    return loaded;
}

bool SdlAudio::effectPlaying(const Mix_Chunk* chunk) const
{
    for (int voice = 0; voice < kEffectVoices; ++voice) {
        if (Mix_Playing(voice) != 0 && Mix_GetChunk(voice) == chunk) {
            return true;
        }
    }
    return false;
}

// The least recently used effects go first; one that plays (a looping sound, a name still
// being said) stays, and so does the one just loaded, however big.
void SdlAudio::keepEffectsWithinBudget(const Mix_Chunk* justLoaded)
{
    for (auto it = effects_.order.end(); effectBytes_ > kEffectBudgetBytes && it != effects_.order.begin();) {
        --it;
        if (it->sound == justLoaded || effectPlaying(it->sound)) {
            continue;
        }
        effectBytes_ -= it->sound->alen;
        Mix_FreeChunk(it->sound);
        effects_.where.erase(it->file);
        it = effects_.order.erase(it);
    }
}

void SdlAudio::preloadMusic(const std::string& file)
{
    if (open_) {
        music(file);
    }
}

void SdlAudio::playMusic(const std::string& file, bool loop)
{
    if (!open_) {
        return;
    }
    if (Mix_Music* track = music(file)) {
        playing_ = track;
        Mix_PlayMusic(track, loop ? -1 : 1);
    }
}

void SdlAudio::stopMusic()
{
    if (open_) {
        Mix_HaltMusic();
    }
}

void SdlAudio::preloadEffect(const std::string& file)
{
    if (open_) {
        chunk(file);
    }
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (!open_) {
        return 0;
    }
    Mix_Chunk* sound = chunk(file);
    if (sound == nullptr) {
        return 0;
    }
    if (pitch != 1.0f) {
        noteOnce("\npitch", "sounds play at pitch 1 only");
    }
    // The voice is chosen and set up before it starts, so no sample plays at the level an
    // earlier sound left on it.
    const int voice = Mix_GroupAvailable(-1);
    if (voice < 0) {
        return 0;
    }
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full level on the side the sound leans to, less on the other; centred is both full,
    // which also clears the panning of an earlier sound.
    Mix_SetPanning(voice, panLevel(1.0f - pan), panLevel(1.0f + pan));
    if (Mix_PlayChannel(voice, sound, loop ? -1 : 0) < 0) {
        return 0;
    }
    return ++nextEffect_;
}

void SdlAudio::stopAllEffects()
{
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

} // namespace engine
