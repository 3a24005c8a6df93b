#include "engine/backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/backends/sdl/AssetStream.h"
#include "engine/backends/sdl/SoundFileCheck.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough voices for a cheer, a burst and the button sounds of a busy moment.
constexpr int kEffectVoices = 32;

int mixerLevel(float level)
{
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Uint8 panLevel(float side)
{
    return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255.0f));
}
} // namespace

SdlAudio::SdlAudio(const Resources& resources) : resources_(resources)
{
}

bool SdlAudio::openDevice()
{
    if (tried_) {
        return open_;
    }
    tried_ = true;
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
            Mix_VolumeMusic(mixerLevel(musicVolume_));
        }
    }
    if (!open_) {
        std::cerr << "tumblecove: no sound device (" << reason << "); carrying on muted\n";
    }
    return open_;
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

std::string SdlAudio::entryOf(const std::string& file)
{
    std::string entry = resources_.locate(file);
    if (entry.empty()) {
        noteOnce(file, "missing sound: " + file);
    }
    return entry;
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
void SdlAudio::RecentlyUsed<Sound>::add(const std::string& file, Sound* sound, std::size_t soundBytes)
{
    order.push_front({file, sound, soundBytes});
    where[file] = order.begin();
    bytes += soundBytes;
}

template <typename Sound>
template <typename TooMuch, typename Playing, typename Free>
void SdlAudio::RecentlyUsed<Sound>::dropOldest(TooMuch tooMuch, Playing playing, Free free)
{
    for (auto it = order.end(); tooMuch() && it != order.begin() && std::prev(it) != order.begin();) {
        --it;
        if (playing(it->sound)) {
            continue;
        }
        free(it->sound);
        bytes -= it->bytes;
        where.erase(it->file);
        it = order.erase(it);
    }
}

template <typename Sound>
Sound* SdlAudio::read(const std::string& file, const char* kind, Sound* (*reader)(SDL_RWops* stream))
{
    if (unreadable_.count(file) != 0) {
        return nullptr;
    }
    const std::string entry = entryOf(file);
    SDL_RWops* stream = entry.empty() ? nullptr : openAssetStream(resources_.source(), entry);
    const std::string refused = stream == nullptr ? std::string() : soundSizeRefusal(static_cast<std::uintmax_t>(SDL_RWsize(stream)));
    if (!refused.empty()) {
        SDL_RWclose(stream);
        stream = nullptr;
    }
    // The reader owns the stream from here, and closes it when it is done with the bytes.
    Sound* sound = stream == nullptr ? nullptr : reader(stream);
    if (sound == nullptr) {
        if (!entry.empty()) {
            noteOnce(file, std::string("cannot play ") + kind + " " + file + ": " + (refused.empty() ? Mix_GetError() : refused));
        }
        // A file that failed stays failed: it is not read again on every entry of a screen.
        unreadable_.insert(file);
    }
    return sound;
}

// Music is streamed from its file: what counts is how many tracks are open.
Mix_Music* SdlAudio::music(const std::string& file)
{
    if (Mix_Music* track = tracks_.use(file)) {
        return track;
    }
    Mix_Music* track = read(file, "music", +[](SDL_RWops* stream) { return Mix_LoadMUS_RW(stream, 1); });
    if (track != nullptr) {
        tracks_.add(file, track, 0);
        tracks_.dropOldest([this] { return tracks_.size() > kMusicTracksKept; },
                           [this](Mix_Music* open) { return open == playing_ && Mix_PlayingMusic() != 0; },
                           [this](Mix_Music* open) {
                               playing_ = open == playing_ ? nullptr : playing_;
                               Mix_FreeMusic(open);
                           });
    }
    return track;
}

// Effects are decoded whole: what counts is their bytes. One that plays (a looping sound, a
// name still being said) stays, and so does the one just loaded, however big.
Mix_Chunk* SdlAudio::chunk(const std::string& file)
{
    if (Mix_Chunk* effect = effects_.use(file)) {
        return effect;
    }
    Mix_Chunk* effect = read(file, "sound", +[](SDL_RWops* stream) { return Mix_LoadWAV_RW(stream, 1); });
    if (effect != nullptr) {
        effects_.add(file, effect, effect->alen);
        effects_.dropOldest([this] { return effects_.bytes > kEffectBudgetBytes; },
                            [this](const Mix_Chunk* sound) { return effectPlaying(sound); }, Mix_FreeChunk);
    }
    return effect;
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

void SdlAudio::preloadMusic(const std::string& file)
{
    if (openDevice()) {
        music(file);
    }
}

void SdlAudio::playMusic(const std::string& file, bool loop)
{
    if (!openDevice()) {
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
    if (openDevice()) {
        chunk(file);
    }
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (!openDevice()) {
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
    Mix_Volume(voice, mixerLevel(std::clamp(gain, 0.0f, 1.0f) * effectsVolume_));
    // Full level on the side the sound leans to, less on the other; centred is both full,
    // which also clears the panning of an earlier sound.
    Mix_SetPanning(voice, panLevel(1.0f - pan), panLevel(1.0f + pan));
    if (Mix_PlayChannel(voice, sound, loop ? -1 : 0) < 0) {
        return 0;
    }
    return ++nextEffect_;
}

void SdlAudio::setMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixerLevel(musicVolume_));
    }
}

// The game plays every effect at gain 1, so the voices that play now take the new level as it is.
void SdlAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_Volume(-1, mixerLevel(effectsVolume_));
    }
}

void SdlAudio::stopAllEffects()
{
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

} // namespace engine
