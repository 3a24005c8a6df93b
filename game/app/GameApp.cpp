/*
 * Starts the game and holds the state its screens share: settings, language, play state and the
 * director. `launch` has to run before the methods that use the store, the language or the
 * animation, because it sets the director they go through. It ends by opening the splash scene.
 * Launch and later language changes both go through `useLanguage`, and `gameText` reaches the
 * current language through a global pointer to the app.
 */
#include "game/app/GameApp.h"

#include <limits>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "game/app/DisplayProfile.h"
#include "game/app/Languages.h"
#include "game/app/Platform.h"
#include "game/app/SplashScene.h"
#include "game/settings/GameSettings.h"

namespace {
// Points to the most recently constructed app and does not own it.
GameApp* gDelegate = nullptr;
constexpr const char* kCompletedKey = "kidozCounter-Completed";
constexpr const char* kAbortedKey = "kidozCounter-Aborted";
} // namespace

GameApp::GameApp(ScreenTable screens, ScreenAssets assets) : screens_(screens), assets_(assets)
{
    gDelegate = this;
}

GameApp::~GameApp()
{
    // Clears the pointer only if it is still this app's, so destroying an older app leaves a newer
    // one registered.
    if (gDelegate == this) {
        gDelegate = nullptr;
    }
}

GameApp* GameApp::getDelegate()
{
    return gDelegate;
}

void GameApp::initContextAttributes(engine::Director& director)
{
    director.setContextAttributes({8, 8, 8, 8, 24, 8});
}

engine::KeyValueStore& GameApp::store()
{
    return platform::store(*director_);
}

bool GameApp::launch(engine::Director& director)
{
    director_ = &director;
    engine::Analytics& analytics = *director.services().analytics;
    analytics.flurryInit();
    analytics.gaInit();

    engine::View* view = director.view();
    if (view == nullptr) {
        view = director.createView(settings::kViewName);
    }
    playState_.storeKind = settings::kStoreKind;
    // Both counts start from 0 at every launch, whatever the store kept from the last run.
    store().setInteger(kCompletedKey, 0);
    store().setInteger(kAbortedKey, 0);

    engine::Resources& resources = director.resources();
    const engine::Size frame = view->frameSize();
    engine::log("iOS device screen res is %f x %f", frame.width, frame.height);
    const DisplayProfile profile = chooseDisplayProfile(frame);
    // The design size comes first because the visible size, from which the next line takes the
    // picture scale, depends on it.
    view->setDesignResolution(profile.width, profile.height, profile.policy);
    director.textures().setContentScale(contentScaleFor(director.visibleSize()));
    resources.setSearchPaths({"2x"});
    // Settings are loaded before the language is chosen, since the stored language is one of the
    // choices.
    settings_.load(store(), overrides_, platform::audio(director));
    useLanguage(GameLanguage::choose(overrides_.language, settings_.storedLanguage(), systemLanguages_));

    director.runWithScene(SplashScene::createScene(director));
    return true;
}

const std::string& GameApp::useLanguage(const std::string& code)
{
    // The language in use may not be the one asked for, so the pack and the returned code follow
    // `used`.
    const std::string& used = language_.use(code, director_->resources());
    if (used != languages::kEnglish) {
        engine::log("Language: %s", used.c_str());
        platform::useLanguagePack(*director_, languages::packOf(used));
    } else {
        platform::useLanguagePack(*director_, "");
    }
    return used;
}

void GameApp::changeLanguage(const std::string& code)
{
    // What is stored is what could be used: a language whose files are missing is not kept.
    settings_.setLanguage(useLanguage(code), store());
}

const std::string& gameText(std::string_view key)
{
    // Serves text while no app exists. It is static because the caller gets a reference, which
    // must outlive this call.
    static const GameLanguage english;
    return (gDelegate != nullptr ? gDelegate->language() : english).text(key);
}

void GameApp::enteredBackground()
{
    director_->stopAnimation();
}

void GameApp::willEnterForeground()
{
    director_->startAnimation();
}

void GameApp::incKidozCounterComplete()
{
    const int value = store().getInteger(kCompletedKey);
    // Runs 0, 1, 2, 3 and back to 0; a stored value above 3 also returns to 0.
    store().setInteger(kCompletedKey, value < 3 ? value + 1 : 0);
    store().flush();
}

// From 0 this cycles through 0 to 3 as well, but only exactly 3 goes back: a stored 4 becomes 5.
void GameApp::incKidozCounterAbort()
{
    const int value = store().getInteger(kAbortedKey);
    // Past 3 the count goes on up; at the top of an int it starts its cycle again.
    const bool restarts = value == 3 || value == std::numeric_limits<int>::max();
    store().setInteger(kAbortedKey, restarts ? 0 : value + 1);
    store().flush();
}
