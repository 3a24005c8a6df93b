#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameLanguage.h"
#include "game/app/Navigator.h"
#include "game/app/ParentSettings.h"
#include "game/app/PlayState.h"

/// The single application object: starts the game, owns the play state that screens share,
/// and keeps the two interstitial pacing counters in the store.
class GameApp : public engine::Application {
public:
    /// An application whose screens come from that table (`makeScreenScene` for the game's),
    /// with what each screen shows first from the other (`screenAssets` for the game's).
    explicit GameApp(ScreenTable screens, ScreenAssets assets = nullptr);
    ~GameApp() override;

    /// The one instance (the engine's application object).
    static GameApp* getDelegate();

    /// Settings for this run that the store does not keep (the desktop's `--mute`,
    /// `--no-quit`); given before `launch()`.
    void setRunOverrides(const ParentSettings::RunOverrides& overrides) { overrides_ = overrides; }
    /// The system's languages in its order of preference (locale names or language tags:
    /// "es_ES.UTF-8", "fr-CA"); given before `launch()`.
    void setSystemLanguages(std::vector<std::string> preferences) { systemLanguages_ = std::move(preferences); }

    /// Analytics, view, store kind, counters, design resolution, search path, the parents'
    /// settings, the language, splash; the game runs in that director from now on.
    bool launch(engine::Director& director) override;
    /// Stops the render loop; nothing else (music keeps its state, nothing is stored).
    void enteredBackground() override;
    /// Starts the render loop again.
    void willEnterForeground() override;
    /// 8 bits per colour channel and alpha, 24 depth bits, 8 stencil bits.
    void initContextAttributes(engine::Director& director) override;

    /// The table the navigator builds screens from.
    ScreenTable screens() const { return screens_; }
    /// What each screen shows from its first frame (null: none is known).
    ScreenAssets screenAssets() const { return assets_; }

    PlayState& playState() { return playState_; }
    /// The parents' settings, read at launch.
    ParentSettings& settings() { return settings_; }
    /// The language in use and its words.
    const GameLanguage& language() const { return language_; }
    /// A parent's choice of language: stored, and in use from now on (screens built from
    /// now on show and speak it).
    void changeLanguage(const std::string& code);

    /// Advances "kidozCounter-Completed" 0→1→2→3→0 (any value of 3 or more goes to 0) and flushes.
    void incKidozCounterComplete();
    /// Advances "kidozCounter-Aborted": exactly 3 goes to 0, anything else counts up; flushes.
    void incKidozCounterAbort();

private:
    engine::KeyValueStore& store();
    /// Uses a language (English when it cannot be) and returns the code in use.
    const std::string& useLanguage(const std::string& code);

    ScreenTable screens_;
    ScreenAssets assets_;
    engine::Director* director_ = nullptr;
    PlayState playState_;
    ParentSettings settings_;
    ParentSettings::RunOverrides overrides_;
    std::vector<std::string> systemLanguages_;
    GameLanguage language_;
};

/// A text the game draws, in the language in use (`GameLanguage::text`): English's when no
/// game is running.
const std::string& gameText(std::string_view key);
