// Leaving a puzzle: next (the category's next puzzle, or the strip after its third),
// replay, back and the back key, with their reports and transitions.
#include "game/puzzle/GameplayScene.h"

#include "engine/core/Director.h"
#include "engine/events/KeyCodes.h"
#include "engine/core/Log.h"
#include "game/app/AnalyticsReports.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"
#include "game/app/Navigator.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {
constexpr engine::Color3 kPuzzleFade{130, 220, 253};
constexpr double kFadeSeconds = 1.0;
constexpr double kSlideSeconds = 0.5;

bool isCategory(int category)
{
    return category >= 1 && category <= LevelCatalogue::kCategories;
}

void reportLevelComplete(engine::Director& director, int category, int levelStep)
{
    if (isCategory(category)) {
        reportEvent(director, "GAME PLAY", "level complete", GameplayScene::progressionLabel(category, levelStep));
    }
}
} // namespace

std::string GameplayScene::progressionLabel(int category, int levelStep)
{
    if (!isCategory(category)) {
        return {};
    }
    return engine::formatted("%s completed %d/3", LevelCatalogue::categoryLabel(category), levelStep);
}

void GameplayScene::bn_next_tapped()
{
    menu->setEnabled(false);
    platform::playButtonSound(director());
    PlayState& play = GameApp::getDelegate()->playState();
    if (play.levelStep == 3) {
        if (isCategory(play.category)) {
            reportLevelComplete(director(), play.category, 3);
            play.category = play.category % LevelCatalogue::kCategories + 1;
        }
        play.crossPromoPending = 1;
        leaveForSelection();
    } else if (play.levelStep == 1 || play.levelStep == 2) {
        reportLevelComplete(director(), play.category, play.levelStep);
        navigator::goTo(director(), Screen::Puzzle, ScreenTransition::slideIn(ScreenTransition::Kind::SlideInFromRight, kSlideSeconds));
    }
    // Any other step: nothing more; the menu stays off.
}

void GameplayScene::bn_replay_tapped()
{
    menu->setEnabled(false);
    reportEventNamed(director(), "GAME PLAY", "button tap", "REPLAY BUTTON tapped", "GAME PLAY: REPLAY BUTTON tapped");
    platform::playButtonSound(director());
    // The new scene adds the step back, so the same level comes round again.
    GameApp::getDelegate()->playState().levelStep -= 1;
    navigator::goTo(director(), Screen::Puzzle, ScreenTransition::fade(kFadeSeconds, kPuzzleFade));
}

void GameplayScene::bn_back_tapped()
{
    reportEventNamed(director(), "GAME PLAY", "button tap", "BACK BUTTON tapped", "GAME PLAY: BACK BUTTON tapped");
    platform::playButtonSound(director());
    menu->setEnabled(false);
    GameApp::getDelegate()->incKidozCounterAbort();
    // The old scene keeps running through the fade; a pending celebration step must not.
    stopAllActions();
    leaveForSelection();
}

void GameplayScene::leaveForSelection()
{
    navigator::goTo(director(), Screen::Selection, ScreenTransition::fade(kFadeSeconds, kPuzzleFade));
}

void GameplayScene::onKeyPressed(int keyCode)
{
    engine::log("Key with keycode %d pressed", keyCode);
    if (keyCode == engine::kBackKey) {
        bn_back_tapped();
    }
}
