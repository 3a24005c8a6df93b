/*
 * Builds the main menu and leads from it to three other screens. init lays out the picture, the
 * play button, two corner buttons and the gate. Play goes straight to the selection screen once
 * its pack is in, while the corner buttons first set gateTarget and open the gate. The gate's
 * callback reads gateTarget when the answer is right and picks the screen from it, so the target
 * has to be set before the gate is answered.
 */
#include "game/menu/MainMenuScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/events/KeyCodes.h"
#include "engine/events/NodeListeners.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "game/app/AnalyticsReports.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"
#include "game/app/SceneFactory.h"
#include "game/app/Navigator.h"
#include "game/common/PackWait.h"

namespace {
constexpr engine::Color3 kGateFade{32, 199, 100};

// Fills in what the gate does for this menu. The callbacks keep a reference to the menu and read
// it when they run, so the menu must outlive its gate. onDigitTap stays empty and the hide delay
// stays 0: digits are not reported, and the gate hides as soon as its shake ends.
ParentalGate::Behaviour mainMenuGate(MainMenuScene& menu)
{
    ParentalGate::Behaviour behaviour;
    behaviour.closeLabel = "PARENT LOCK CLOSE tapped";
    behaviour.onCorrect = [&menu] {
        if (menu.gateTarget == 1) {
            // The report goes out before the change of screen, which may take this menu away.
            reportEvent(menu.director(), "MAIN MENU", "parent lock check", "correct input for MORE");
            navigator::goTo(menu.director(), Screen::MoreApps, ScreenTransition::fade(1.0, kGateFade));
        } else if (menu.gateTarget == 2) {
            reportEvent(menu.director(), "MAIN MENU", "parent lock check", "correct input for INFO");
            navigator::goTo(menu.director(), Screen::FocusAreas, ScreenTransition::fade(1.0, kGateFade));
        }
        // Any other target: the gate stays open with the answer on show.
    };
    behaviour.onWrong = [&menu] { reportEvent(menu.director(), "MAIN MENU", "parent lock check", "PARENT LOCK incorrect input"); };
    return behaviour;
}
} // namespace

// The menu is still being constructed when mainMenuGate receives it. That works because the
// function just stores the reference; its callbacks wait for an answer at the gate.
MainMenuScene::MainMenuScene(engine::Director& director) : Layer(director), gate(*this, mainMenuGate(*this)) {}

MainMenuScene* MainMenuScene::create(engine::Director& director)
{
    return createScreen<MainMenuScene>(director);
}

engine::Scene* MainMenuScene::createScene(engine::Director& director)
{
    return createScreenScene<MainMenuScene>(director);
}

// Names the pictures and the font that the builders below use, so a picture added to them belongs
// here too. The showcase card is not listed, as its number is not drawn until addShowcase runs.
engine::ComingScreen MainMenuScene::firstAssets()
{
    engine::ComingScreen coming;
    coming.pictures = {"mainMenu/bg_mainMenu.png", "mainMenu/title.png", "mainMenu/plane.png", "mainMenu/bn_play.png",
                       "mainMenu/holder.png", "mainMenu/bn_info.png",
                       // The gate, hidden until a grown-up opens it.
                       "0_childLock/base/bg_black.png", "0_childLock/base/base_blue.png", "0_childLock/bn_close/bn_close_0.png",
                       "0_childLock/bn_close/bn_close_1.png", "0_childLock/bn_blue/bn_blue_0.png"};
    // Two pictures for each key, normal and pressed, under the same names that the gate's
    // addKeypad puts together.
    for (int digit = 1; digit <= 9; ++digit) {
        coming.pictures.push_back(engine::formatted("0_childLock/bn_blue/bn_blue_%d_0.png", digit));
        coming.pictures.push_back(engine::formatted("0_childLock/bn_blue/bn_blue_%d_1.png", digit));
    }
    coming.fonts = {"fonts/MYRIADPRO-BOLD.ttf"};
    return coming;
}

bool MainMenuScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    platform::placeOnVisibleArea(*this);
    reportScreen(director(), "SCREEN: Main Menu");
    const engine::Size visible = director().visibleSize();
    // 0 stands for no target: a right answer would then lead nowhere.
    gateTarget = 0;
    platform::restartMusic(director(), "audio/bg_mainMenu.mp3");
    // addDecor has to run before addPlayButton, which places its button by the size of
    // backgroundSprite.
    addDecor(visible);
    addPlayButton(visible);
    addShowcase();
    addInfoButton(visible);
    gate.build(visible);

    engine::attachKeyListener(*this, [this](int keyCode) { onKeyPressed(keyCode); });
    return true;
}

void MainMenuScene::addDecor(engine::Size visible)
{
    const float w = visible.width, h = visible.height;
    backgroundSprite = engine::Sprite::create(director(), "mainMenu/bg_mainMenu.png");
    backgroundSprite->setName("backgroundSprite");
    backgroundSprite->setPosition(w / 2, h / 2);
    addChild(backgroundSprite, 1);
    const engine::Size background = backgroundSprite->contentSize();

    titleSprite = engine::Sprite::create(director(), "mainMenu/title.png");
    titleSprite->setName("titleSprite");
    // Offsets are parts of the background's size and not of the screen's, so the title keeps its
    // spot on the picture on any screen. A background 1000 high puts it 150 above the middle.
    titleSprite->setPosition(w / 2, h / 2 + 0.15f * background.height);
    addChild(titleSprite, 2);

    planeSprite = engine::Sprite::create(director(), "mainMenu/plane.png");
    planeSprite->setName("planeSprite");
    planeSprite->setPosition(w / 2 + 0.26f * background.width, h / 2 - 0.24f * background.height);
    addChild(planeSprite, 3);
}

void MainMenuScene::addPlayButton(engine::Size visible)
{
    const engine::Size background = backgroundSprite->contentSize();
    auto* menu = engine::Menu::create(director());
    menu->setName("playMenu");
    menu->setPosition(0, 0);
    // Above the decor and the corner buttons. The gate is added at 10 as well, so weigh a change
    // here against kGateZOrder.
    addChild(menu, 10);
    playButton = engine::MenuItem::create(director(), "mainMenu/bn_play.png", "mainMenu/bn_play.png",
                                          [this](engine::MenuItem*) { bn_play_tapped(); });
    playButton->setName("playButton");
    playButton->setPosition(visible.width / 2, visible.height / 2 - 0.17f * background.height);
    menu->addItem(playButton);
    // Half a second up to 1.1 and half a second back, so the button pulses once a second for as
    // long as the action runs.
    playButton->runAction(engine::repeatForever(engine::seq(engine::scaleTo(0.5, 1.1f), engine::scaleTo(0.5, 1.0f))));
}

void MainMenuScene::addShowcase()
{
    const int storeKind = GameApp::getDelegate()->playState().storeKind;
    // 0 means no card; a store kind other than 1 or 2 leaves it so.
    int picture = 0;
    int zOrder = 0;
    if (storeKind == 1) {
        // The mask keeps the lowest three bits, 0..7, so the card is 1..8. A random 13 gives 5 + 1
        // = 6.
        picture = static_cast<int>(platform::random32(director()) & 7) + 1;
        zOrder = 5;
    } else if (storeKind == 2) {
        picture = static_cast<int>(platform::random32(director()) % 10) + 1;
        // Of the draws 1..10, the numbers 4, 5 and 7 are swapped for 1, so card 1 comes up for
        // four of the ten.
        if (picture == 4 || picture == 5 || picture == 7) {
            picture = 1;
        }
        zOrder = 9;
    }
    showcaseHolder = engine::Button::create(director(), "mainMenu/holder.png", "mainMenu/holder.png");
    showcaseHolder->setName("showcaseHolder");
    if (picture != 0) {
        showcaseSprite = engine::Sprite::create(director(), engine::formatted("mainMenu/appShowcase/appShowcase_%d.png", picture));
        showcaseSprite->setName("showcaseSprite");
        // The holder frames the card and is the larger: the card is placed by the holder's
        // size, so the whole frame (the part that takes the tap) lies inside the corner.
        const engine::Size size = showcaseHolder->contentSize();
        showcaseSprite->setPosition(size.width / 2, size.height / 2);
        addChild(showcaseSprite, zOrder);
        // Card and holder share one centre. With a holder of 300 x 200 that is (150, 100), which
        // puts the frame's lower left corner at the origin.
        showcaseHolder->setPosition(showcaseSprite->position());
    } else {
        // No showcase picture for this store: the holder keeps the corner on its own.
        const engine::Size size = showcaseHolder->contentSize();
        showcaseHolder->setPosition(size.width / 2, size.height / 2);
    }
    // Below the card's 5 or 9, so the holder's picture does not cover the card.
    addChild(showcaseHolder, 4);
    showcaseHolder->addTouchEventListener([this](engine::Button*, engine::TouchPhase phase) {
        // Began fires as the finger goes down, so the gate opens without waiting for the release,
        // and the later phases of the same touch are ignored.
        if (phase == engine::TouchPhase::Began) {
            reportEvent(director(), "MAIN MENU", "button tap", "MORE APPS BUTTON tapped");
            platform::playButtonSound(director());
            openGateFor(1);
        }
    });
}

void MainMenuScene::addInfoButton(engine::Size visible)
{
    infoButton = engine::Button::create(director(), "mainMenu/bn_info.png", "mainMenu/bn_info.png");
    infoButton->setName("infoButton");
    const engine::Size size = infoButton->contentSize();
    // The top left corner: a button of 100 x 100 on a screen 1080 high is centred at (50, 1030).
    infoButton->setPosition(size.width / 2, visible.height - size.height / 2);
    addChild(infoButton, 5);
    infoButton->addTouchEventListener([this](engine::Button*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) {
            reportEvent(director(), "MAIN MENU", "button tap", "INFO BUTTON tapped");
            platform::playButtonSound(director());
            gateTarget = 2;
            bn_more_tapped();
        }
    });
}

// Stores the target before the gate opens, so that a right answer finds the screen it was asked
// for.
void MainMenuScene::openGateFor(std::int32_t target)
{
    gateTarget = target;
    fn_showLockScreen();
}

void MainMenuScene::bn_more_tapped()
{
    platform::playButtonSound(director());
    fn_showLockScreen();
}

void MainMenuScene::bn_play_tapped()
{
    if (playTapped) {
        return; // already on its way (the strip's pictures may still be coming)
    }
    // Set before the fades and the wait begin, so that a second tap during either is turned away
    // above.
    playTapped = true;
    reportEvent(director(), "MAIN MENU", "button tap", "PLAY BUTTON tapped");
    infoButton->runAction(engine::fadeOut(0.1));
    showcaseHolder->runAction(engine::fadeOut(0.1));
    // Without a card for this store there is no sprite to fade.
    if (showcaseSprite != nullptr) {
        showcaseSprite->runAction(engine::fadeOut(0.1));
    }
    // Set ahead of the change of screen, so the value is in place by the time the selection screen
    // is made.
    GameApp::getDelegate()->playState().category = 1;
    platform::playButtonSound(director());
    // The change of screen sits in the callback because the pack may still be on its way; if it
    // is, the menu stays up meanwhile.
    whenPackIn(*playButton, "strip", [this] {
        navigator::goTo(director(), Screen::Selection, ScreenTransition::slideIn(ScreenTransition::Kind::SlideInFromBottom, 0.5));
    });
}

void MainMenuScene::onKeyPressed(int keyCode)
{
    // The key is logged before it is judged, so ignored keys show up in the log as well.
    engine::log("Key with keycode %d pressed", keyCode);
    // A parent may keep the child in the game: then the back key (Escape, the browser's back)
    // does nothing here, and only a grown-up's way out (closing the window) ends it.
    if (keyCode == engine::kBackKey && !GameApp::getDelegate()->settings().keepChildInGame()) {
        director().end();
        onExit();
    }
}
