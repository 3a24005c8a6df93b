/*
 * Shows one centred picture, then hands over to the main menu. init() builds the picture,
 * schedules a single fn_start call and tells the navigator which screen comes next; fn_start then
 * asks for that change.
 */
#include "game/app/SplashScene.h"

#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "game/app/Platform.h"
#include "game/app/SceneFactory.h"
#include "game/app/Navigator.h"

namespace {
constexpr double kSplashSeconds = 1.0;
constexpr double kFadeSeconds = 0.5;
} // namespace

SplashScene* SplashScene::create(engine::Director& director)
{
    return createScreen<SplashScene>(director);
}

engine::Scene* SplashScene::createScene(engine::Director& director)
{
    return createScreenScene<SplashScene>(director);
}

bool SplashScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    platform::placeOnVisibleArea(*this);
    const engine::Size visible = director().visibleSize();
    splashSprite = engine::Sprite::create(director(), "mainMenu/bg_splash.png");
    splashSprite->setName("splashSprite");
    addChild(splashSprite);
    // Relative to the layer, which already sits at the visible origin, so half the visible size is
    // the centre.
    splashSprite->setPosition(visible.width / 2, visible.height / 2);
    // fn_start ignores the value passed to it; the delay comes from the second argument.
    scheduleOnce([this] { fn_start(static_cast<float>(kSplashSeconds)); }, kSplashSeconds);
    // The title's pictures and font can be loaded while this one holds still.
    navigator::expect(director(), Screen::MainMenu);
    return true;
}

void SplashScene::fn_start(float)
{
    navigator::goTo(director(), Screen::MainMenu, ScreenTransition::fade(kFadeSeconds, {0, 0, 0}));
}
