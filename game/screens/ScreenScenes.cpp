// The one place that knows every screen's class: the navigator asks here for a screen's scene.

#include "game/app/Navigator.h"
#include "game/menu/MainMenuScene.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/parents/FocusAreasScene.h"
#include "game/puzzle/GameplayScene.h"
#include "game/selection/SelectionScene.h"

namespace navigator {

engine::Scene* makeScreenScene(Screen screen)
{
    switch (screen) {
    case Screen::MainMenu: return MainMenuScene::createScene();
    case Screen::Selection: return SelectionScene::createScene();
    case Screen::Puzzle: return GameplayScene::createScene();
    case Screen::FocusAreas: return FocusAreasScene::createScene();
    case Screen::MoreApps: return MoreAppsScene::createScene();
    }
    return MainMenuScene::createScene();
}

} // namespace navigator
