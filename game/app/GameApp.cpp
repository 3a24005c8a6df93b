#include "game/app/GameApp.h"

#include <limits>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/services/Analytics.h"
#include "game/app/DisplayProfile.h"
#include "game/app/Languages.h"
#include "game/app/Platform.h"
#include "game/app/SplashScene.h"
#include "game/settings/GameSettings.h"

namespace {
GameApp* gDelegate = nullptr;
constexpr const char* kCompletedKey = "kidozCounter-Completed";
constexpr const char* kAbortedKey = "kidozCounter-Aborted";
} // namespace

GameApp::GameApp()
{
    gDelegate = this;
}

GameApp::~GameApp()
{
    if (gDelegate == this) {
        gDelegate = nullptr;
    }
}

GameApp* GameApp::getDelegate()
{
    return gDelegate;
}

const std::string& gameText(std::string_view key)
{
    static const GameLanguage english;
    return (gDelegate != nullptr ? gDelegate->language() : english).text(key);
}

GameApp* tumblecoveMain()
{
    // The host runs this when it loads the library, before any engine exists. The log is a
    // true entry point into the engine: it writes to the running engine's log when there is
    // one (the desktop calls this with its engine made) and to the platform's log otherwise.
    engine::platformLog('D', "main", "tumblecoveMain");
    static GameApp* app = new GameApp();
    return app;
}

void GameApp::initContextAttributes()
{
    engine::View::setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool GameApp::launch()
{
    engine::Director& director = platform::director();
    engine::Analytics& analytics = *director.services().analytics;
    analytics.flurryInit();
    analytics.gaInit();

    engine::View* view = director.view();
    if (view == nullptr) {
        view = director.createView(settings::kViewName);
    }
    playState_.storeKind = settings::kStoreKind;
    platform::store().setInteger(kCompletedKey, 0);
    platform::store().setInteger(kAbortedKey, 0);

    engine::Resources& resources = director.resources();
    const engine::Size frame = view->frameSize();
    engine::log("iOS device screen res is %f x %f", frame.width, frame.height);
    const DisplayProfile profile = chooseDisplayProfile(frame);
    view->setDesignResolution(profile.width, profile.height, profile.policy);
    director.textures().setContentScale(contentScaleFor(view->visibleSize()));
    resources.setSearchPaths({"2x"});
    settings_.load(platform::store(), overrides_, platform::audio());
    useLanguage(GameLanguage::choose(overrides_.language, settings_.storedLanguage(), systemLanguages_));

    director.runWithScene(SplashScene::createScene());
    return true;
}

const std::string& GameApp::useLanguage(const std::string& code)
{
    const std::string& used = language_.use(code, platform::director().resources());
    if (used != languages::kEnglish) {
        engine::log("Language: %s", used.c_str());
        platform::useLanguagePack(languages::packOf(used));
    } else {
        platform::useLanguagePack("");
    }
    return used;
}

void GameApp::changeLanguage(const std::string& code)
{
    // What is stored is what could be used: a language whose files are missing is not kept.
    settings_.setLanguage(useLanguage(code), platform::store());
}

void GameApp::enteredBackground()
{
    platform::director().stopAnimation();
}

void GameApp::willEnterForeground()
{
    platform::director().startAnimation();
}

void GameApp::incKidozCounterComplete()
{
    const int value = platform::store().getInteger(kCompletedKey);
    platform::store().setInteger(kCompletedKey, value < 3 ? value + 1 : 0);
    platform::store().flush();
}

void GameApp::incKidozCounterAbort()
{
    const int value = platform::store().getInteger(kAbortedKey);
    // Past 3 the count goes on up; at the top of an int it starts its cycle again.
    const bool restarts = value == 3 || value == std::numeric_limits<int>::max();
    platform::store().setInteger(kAbortedKey, restarts ? 0 : value + 1);
    platform::store().flush();
}
