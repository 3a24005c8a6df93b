#pragma once

#include <string>

namespace engine {

/// Background music and sound effects. File names are asset names as the game gives them;
/// the implementation resolves them through the resource lookup.
class Audio {
public:
    virtual ~Audio() = default;
    /// Loads a music file so that playing it starts without delay.
    virtual void preloadMusic(const std::string& file) = 0;
    /// Starts a music file from its beginning, replacing any music that plays.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    /// Stops the music; its data stays loaded.
    virtual void stopMusic() = 0;
    /// Loads an effect so that playing it starts without delay.
    virtual void preloadEffect(const std::string& file) = 0;
    /// Plays an effect; returns an id of the playing instance (0 when it could not play).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    /// Stops every playing effect.
    virtual void stopAllEffects() = 0;
    /// The music's level from 0 (silent) to 1 (as recorded, the level until this is called);
    /// it holds for the music that plays and for every later track.
    virtual void setMusicVolume(float volume) = 0;
    /// The effects' level from 0 to 1 (1 until this is called), over each effect's own gain;
    /// it holds for the effects that play and for every later one.
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
