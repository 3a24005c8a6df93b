#pragma once

#include <cstdint>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "game/common/ParentalGate.h"

/// The title screen: a pulsing Play button for the child, and two ways for adults — the app
/// showcase in the bottom-left corner (to the catalogue) and the info button in the top-left
/// corner (to the parents' area) — both behind the parental gate. The back key quits.
class MainMenuScene : public engine::Layer {
public:
    explicit MainMenuScene(engine::Director& director);

    static MainMenuScene* create(engine::Director& director);
    static engine::Scene* createScene(engine::Director& director);

    bool init() override;
    const char* className() const override { return "MainMenuScene"; }
    /// The pictures and fonts the title holds from its first frame, the parental gate's
    /// included; not the showcase card, which is drawn at random when the title is made.
    static engine::ComingScreen firstAssets();

    /// Play: report, fade out the adult buttons, category 1, sound, slide up to the selection.
    void bn_play_tapped();
    /// Plays the button sound and opens the gate.
    void bn_more_tapped();

    /// Opens the gate with fresh digits.
    void fn_showLockScreen() { gate.fn_showLockScreen(); }

    /// Logs the key; the back key ends the app, with the gate open or not, unless the parents'
    /// settings keep the child in the game.
    void onKeyPressed(int keyCode);

    engine::Sprite* showcaseSprite = nullptr;
    engine::Button* showcaseHolder = nullptr;
    engine::Button* infoButton = nullptr;
    /// What a correct answer opens: 0 nothing, 1 the catalogue, 2 the parents' area.
    std::int32_t gateTarget = 0;
    /// Play was tapped: the game is on its way to the strip (a second tap does nothing).
    bool playTapped = false;
    ParentalGate gate;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* planeSprite = nullptr;
    engine::MenuItem* playButton = nullptr;

private:
    void addDecor(engine::Size visible);
    void addPlayButton(engine::Size visible);
    void addShowcase();
    void addInfoButton(engine::Size visible);
    void openGateFor(std::int32_t target);
    void answerCorrect();
};
