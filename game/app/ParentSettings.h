#pragma once

#include <string>

namespace engine {
class Audio;
class KeyValueStore;
} // namespace engine

/// What a parent chooses on the settings card of the parents' area: music, sounds (the spoken
/// names and the effects alike), whether the back key on the title may end the game, whether
/// a piece's written word shows as its name is spoken, and the language. Kept
/// in the store under keys of the game's own, each named for the change it makes, so that an
/// absent key (0) is the default: music and sounds on, the back key on the title quits, no
/// written word, the language the system asks for.
///
/// The desktop's `--mute`, `--no-quit` and `--language` change a run's settings without
/// storing them; a choice made on the card is stored (and flushed) and holds from then on.
class ParentSettings {
public:
    static constexpr const char* kMusicOffKey = "settings.musicOff";
    static constexpr const char* kSoundsOffKey = "settings.soundsOff";
    static constexpr const char* kKeepChildInGameKey = "settings.keepChildInGame";
    static constexpr const char* kShowWordKey = "settings.showWord";
    /// The chosen language's place in the list (`languages::toStored`); absent: the system's.
    static constexpr const char* kLanguageKey = "settings.language";

    /// For this run only, whatever the store holds (the desktop's command line).
    struct RunOverrides {
        bool mute = false;
        bool keepChildInGame = false;
        /// A language code asked for ("es"); empty: none.
        std::string language;
    };

    /// Reads the stored choices without trace lines (their effects are traced), lays the run's
    /// overrides over them and sets the audio's levels where they differ from the defaults;
    /// logs one line naming what differs, and nothing at all at the defaults.
    void load(engine::KeyValueStore& store, const RunOverrides& overrides, engine::Audio& audio);

    bool music() const { return music_; }
    bool sounds() const { return sounds_; }
    bool keepChildInGame() const { return keepChildInGame_; }
    bool showWord() const { return showWord_; }
    /// The language chosen on the card in an earlier run; empty when none was.
    const std::string& storedLanguage() const { return storedLanguage_; }

    /// Each stores the choice, flushes the store and takes effect at once.
    void setMusic(bool on, engine::KeyValueStore& store, engine::Audio& audio);
    void setSounds(bool on, engine::KeyValueStore& store, engine::Audio& audio);
    void setKeepChildInGame(bool on, engine::KeyValueStore& store);
    void setShowWord(bool on, engine::KeyValueStore& store);
    /// Stores the language chosen (a known code) and flushes the store.
    void setLanguage(const std::string& code, engine::KeyValueStore& store);

    /// The choices that differ from the defaults, for the log ("" at the defaults).
    std::string differences() const;

private:
    bool music_ = true;
    bool sounds_ = true;
    bool keepChildInGame_ = false;
    bool showWord_ = false;
    std::string storedLanguage_;
};
