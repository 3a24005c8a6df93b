#include "game/screens/ScreenScenes.h"

#include "engine/core/Log.h"
#include "game/app/GameApp.h"
#include "game/menu/MainMenuScene.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/parents/FocusAreasScene.h"
#include "game/puzzle/GameplayScene.h"
#include "game/selection/SelectionScene.h"

engine::Scene* makeScreenScene(engine::Director& director, Screen screen)
{
    switch (screen) {
    case Screen::MainMenu: return MainMenuScene::createScene(director);
    case Screen::Selection: return SelectionScene::createScene(director);
    case Screen::Puzzle: return GameplayScene::createScene(director);
    case Screen::FocusAreas: return FocusAreasScene::createScene(director);
    case Screen::MoreApps: return MoreAppsScene::createScene(director);
    }
    return MainMenuScene::createScene(director);
}

engine::ComingScreen screenAssets(Screen screen)
{
    // Only the title follows a screen that has frames to spare (the splash's hold).
    return screen == Screen::MainMenu ? MainMenuScene::firstAssets() : engine::ComingScreen{};
}

GameApp* tumblecoveMain()
{
    // The host runs this when it loads the library, before any engine exists. The log is a
    // true entry point into the engine: it writes to the running engine's log when there is
    // one (the desktop calls this with its engine made) and to the platform's log otherwise.
    engine::platformLog('D', "main", "tumblecoveMain");
    static GameApp app(makeScreenScene, screenAssets);
    return &app;
}
