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
        for (auto& [file, chunk] : chunks_) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [file, music] : music_) {
            Mix_FreeMusic(music);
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

Mix_Music* SdlAudio::music(const std::string& file)
{
    auto it = music_.find(file);
    if (it != music_.end()) {
        return it->second;
    }
    const std::string path = pathOf(file);
    Mix_Music* loaded = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!path.empty() && loaded == nullptr) {
        noteOnce(file, "cannot play music " + file + ": " + Mix_GetError());
    }
    // A file that failed stays failed: it is not read again on every entry of a screen.
    music_.emplace(file, loaded);
    return loaded;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file)
{
    auto it = chunks_.find(file);
    if (it != chunks_.end()) {
        return it->second;
    }
    const std::string path = pathOf(file);
    Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!path.empty() && loaded == nullptr) {
        noteOnce(file, "cannot play sound " + file + ": " + Mix_GetError());
    }
    chunks_.emplace(file, loaded);
    return loaded;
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
