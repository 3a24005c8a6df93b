/*
 * Builds the focus-areas page and switches its full-screen picture between six areas. `init` shows
 * area 1, then adds the corner menu, the area buttons and the settings card's opening button. A
 * tap on an area button goes through a handler table to `chooseArea`, which changes the
 * background's texture and moves the highlight. The background must exist before the area menu,
 * which places its buttons by the picture's size. The back key first closes what the settings card
 * has open, and leaves the screen when nothing is.
 */
#include "game/parents/FocusAreasScene.h"

#include "engine/core/Director.h"
#include "engine/events/KeyCodes.h"
#include "engine/events/NodeListeners.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "game/app/Platform.h"
#include "game/common/CornerButtons.h"
#include "game/app/SceneFactory.h"
#include "game/app/Navigator.h"
#include "game/settings/GameSettings.h"

namespace {
constexpr int kBackgroundZOrder = 1;
// Shared by the corner buttons, the area buttons and the settings button.
constexpr int kMenuZOrder = 10;
constexpr double kFadeSeconds = 1.0;
constexpr engine::Color3 kToMoreApps{0, 165, 249};
constexpr engine::Color3 kToMainMenu{255, 255, 255};

// Where each area's button stands: from the centre of the screen, in parts of the background's
// width and height. Clockwise from the upper left.
struct AreaPlace {
    float dx;
    float dy;
};
// Entry 0 belongs to area 1. With a background of 1024 x 768 points, area 1's button stands about
// 184 points left of the centre and 247 above it.
constexpr std::array<AreaPlace, FocusAreasScene::kAreaCount> kAreaPlaces = {{
    {-0.18f, 0.322f},  // 1 fun and engagement, upper left
    {0.18f, 0.322f},   // 2 language skills, upper right
    {0.306f, 0.0f},    // 3 cognitive skills, right
    {0.18f, -0.322f},  // 4 hand-eye coordination, lower right
    {-0.18f, -0.322f}, // 5 concentration, lower left
    {-0.306f, 0.0f},   // 6 active learners, left
}};

// Same order as `kAreaPlaces`. A larger `kAreaCount` needs a new entry in both tables: a missing
// one still compiles, but gives a null handler or a button at the centre.
constexpr std::array<void (FocusAreasScene::*)(), FocusAreasScene::kAreaCount> kAreaHandlers = {
    &FocusAreasScene::bn_focusArea_1_tapped, &FocusAreasScene::bn_focusArea_2_tapped,
    &FocusAreasScene::bn_focusArea_3_tapped, &FocusAreasScene::bn_focusArea_4_tapped,
    &FocusAreasScene::bn_focusArea_5_tapped, &FocusAreasScene::bn_focusArea_6_tapped,
};

std::string areaBackground(int area)
{
    return engine::formatted("0_moreSection/bgs/bg_focusArea_%d.png", area);
}
// State 0 is the button at rest; state 1 serves both as its pressed look and as the mark of the
// chosen area.
std::string areaButtonImage(int area, int state)
{
    return engine::formatted("0_moreSection/buttons/bn_focusArea_%d_%d.png", area, state);
}
} // namespace

// The card gets this layer as its host, where it adds its own nodes and hides the others while it
// is open.
FocusAreasScene::FocusAreasScene(engine::Director& director) : Layer(director), ratePrompt(*this, kRateFlagKey, rateBackdrop), settingsCard(*this) {}

FocusAreasScene* FocusAreasScene::create(engine::Director& director)
{
    return createScreen<FocusAreasScene>(director);
}

engine::Scene* FocusAreasScene::createScene(engine::Director& director)
{
    return createScreenScene<FocusAreasScene>(director);
}

bool FocusAreasScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    platform::placeOnVisibleArea(*this);
    const engine::Size visible = director().visibleSize();
    // Area 1's picture goes with the one highlight that `addAreaMenu` leaves visible; change the
    // two together.
    background = engine::Sprite::create(director(), areaBackground(1));
    background->setName("background");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, kBackgroundZOrder);

    addCornerMenu(visible);
    // Needs `background` in place, because the buttons are spaced by its size.
    addAreaMenu(visible);
    settingsCard.addOpenButton(visible, kMenuZOrder);
    fn_checkRateSystem();
    addKeyListener();
    return true;
}

void FocusAreasScene::addCornerMenu(engine::Size visible)
{
    const CornerButtons buttons = addCornerButtons(
        *this, kMenuZOrder, visible, {"0_moreSection/buttons/bn_more.png", "moreItem"}, [this] { bn_privacy_tapped(); }, [this] { bn_more_tapped(); },
        [this] { bn_close_tapped(); });
    cornerMenu = buttons.menu;
    privacyItem = buttons.privacy;
    moreItem = buttons.other;
    closeItem = buttons.close;
}

void FocusAreasScene::addAreaMenu(engine::Size visible)
{
    areaMenu = engine::Menu::create(director());
    areaMenu->setName("areaMenu");
    areaMenu->setPosition(0, 0);
    addChild(areaMenu, kMenuZOrder);

    // Offsets are parts of the picture, not of the screen, so the buttons keep to their spots on
    // it where the two differ in size.
    const engine::Size backdrop = background->boundingBox().size;
    for (int area = 1; area <= kAreaCount; ++area) {
        const auto index = static_cast<std::size_t>(area - 1);
        // Copied into the tap handler below, which runs long after this loop's variables are gone.
        const auto handler = kAreaHandlers[index];
        auto* item = engine::MenuItem::create(director(), areaButtonImage(area, 0), areaButtonImage(area, 1),
                                              [this, handler](engine::MenuItem*) { (this->*handler)(); });
        item->setName("areaItems." + std::to_string(area));
        item->setPosition(visible.width / 2 + kAreaPlaces[index].dx * backdrop.width,
                          visible.height / 2 + kAreaPlaces[index].dy * backdrop.height);
        areaMenu->addItem(item);
        areaItems[index] = item;

        // The chosen mark is a second sprite over the button, so it stays on after the finger
        // lifts, unlike the pressed look.
        auto* highlight = engine::Sprite::create(director(), areaButtonImage(area, 1));
        highlight->setName("areaHighlights." + std::to_string(area));
        // A child is placed in the button's own coordinates, so half its content size is its
        // middle.
        const engine::Size content = item->contentSize();
        highlight->setPosition(content.width / 2, content.height / 2);
        item->addChild(highlight);
        areaHighlights[index] = highlight;
    }
    // Starts at 1 to leave area 1 marked.
    for (std::size_t index = 1; index < areaHighlights.size(); ++index) {
        areaHighlights[index]->setVisible(false);
    }
}

void FocusAreasScene::addKeyListener()
{
    engine::attachKeyListener(*this, [this](int keyCode) { onKeyPressed(keyCode); });
}

// Expects an area from 1 to 6. It need not know the previous choice: the loop sets every highlight
// anew, so area 3 shows index 2 and hides the other five. Choosing the same area again changes
// nothing on screen.
void FocusAreasScene::chooseArea(int area)
{
    platform::playButtonSound(director());
    background->setTexture(areaBackground(area));
    for (std::size_t index = 0; index < areaHighlights.size(); ++index) {
        areaHighlights[index]->setVisible(static_cast<int>(index) == area - 1);
    }
}

void FocusAreasScene::bn_privacy_tapped()
{
    platform::playButtonSound(director());
    platform::openUrl(director(), settings::kPrivacyPage);
}

void FocusAreasScene::bn_more_tapped()
{
    platform::playButtonSound(director());
    navigator::goTo(director(), Screen::MoreApps, ScreenTransition::fade(kFadeSeconds, kToMoreApps));
}

void FocusAreasScene::bn_close_tapped()
{
    // The corner buttons disappear first, so the fade runs without them.
    hideCornerButtons({cornerMenu, privacyItem, moreItem, closeItem});
    platform::playButtonSound(director());
    navigator::goTo(director(), Screen::MainMenu, ScreenTransition::fade(kFadeSeconds, kToMainMenu));
}

void FocusAreasScene::onKeyPressed(int keyCode)
{
    engine::log("Key with keycode %d pressed", keyCode);
    if (keyCode != engine::kBackKey) {
        return;
    }
    // One press undoes one step. The list is part of the card, so it is tested first; with the
    // list open, the first press returns to the rows, the second closes the card and the third
    // leaves the screen.
    if (settingsCard.languageListShown()) {
        settingsCard.closeLanguageList();
    } else if (settingsCard.isOpen()) {
        settingsCard.close();
    } else {
        bn_close_tapped();
    }
}
