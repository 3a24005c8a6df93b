/*
 * Builds the category strip, a horizontal scroll view of eight buttons with captions, and leads
 * from a tap to the puzzle. A tapped button goes through its numbered handler to chooseCategory,
 * which stores the category in the shared play state, locks the strip and waits for the category's
 * pack. fn_gameplayScene then draws the order of the three levels into the same play state and
 * changes the screen. The play state also decides where the strip opens and whether a promotion
 * popup covers it; while the popup is up, the strip's buttons take no touches.
 */
#include "game/selection/SelectionScene.h"

#include <memory>
#include <string>
#include <type_traits>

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
#include "game/common/CrossPromotion.h"
#include "game/common/PackWait.h"

namespace {

constexpr engine::Color3 kPuzzleFade{130, 220, 253};

constexpr int kBackgroundZ = 0;
constexpr int kScrollViewZ = 3;
// The back menu lies over the strip, so that a card scrolled under it neither hides it nor
// takes its taps.
constexpr int kBackMenuZ = 4;
// This order and the next apply among the children of the strip's inner container, so they do not
// compete with the layer's own values above.
constexpr int kCategoryButtonZ = 3;
constexpr int kCategoryLabelZ = 5;
constexpr int kPopupZ = 9;

// The strip is this many backgrounds long.
constexpr float kStripLengthInBackgrounds = 5.25f;
// Height of the button row before the buttons are seated on their captions.
constexpr float kButtonRowHeight = 0.56f;
// How far below the button row the captions sit, in caption heights.
constexpr float kLabelDrop = 4.4f;
// How high above a caption's centre its button's bottom edge sits, in caption heights.
constexpr float kSeatHeight = 0.6f;

// Indexed by category − 1, like kEntryScrolls and kCategoryHandlers below; the three tables must
// keep the same order.
const char* const kAnalyticsLabels[SelectionScene::kCategoryCount] = {
    "WILD ANIMALS tapped", "FARM ANIMALS tapped", "BIRDS tapped",      "TRANSPORT tapped",
    "INSECTS tapped",      "FRUITS tapped",       "VEGETABLES tapped", "FLOWERS tapped",
};

// How the strip opens for the category in the play state; categories 1 and 8 go to the
// ends (the far end slowly), the others to their place on the strip.
struct EntryScroll {
    enum class Kind { Left, Percent, Right } kind;
    // Read for Kind::Percent alone; the entries for the two ends carry a value that has no effect.
    float percent;
    double duration;
};
// Category 4, for example, takes index 3 and moves to 42.2 percent in 0.1 s.
const EntryScroll kEntryScrolls[SelectionScene::kCategoryCount] = {
    {EntryScroll::Kind::Left, 0.0f, 1.0},      {EntryScroll::Kind::Percent, 12.7f, 0.1},
    {EntryScroll::Kind::Percent, 27.7f, 0.1},  {EntryScroll::Kind::Percent, 42.2f, 0.1},
    {EntryScroll::Kind::Percent, 57.2f, 0.1},  {EntryScroll::Kind::Percent, 72.0f, 0.1},
    {EntryScroll::Kind::Percent, 87.0f, 0.1},  {EntryScroll::Kind::Right, 100.0f, 1.0},
};

using CategoryHandler = void (SelectionScene::*)();
// The position in this table ties a button to its category: button k calls entry k − 1, and that
// handler passes on its own number.
const CategoryHandler kCategoryHandlers[SelectionScene::kCategoryCount] = {
    &SelectionScene::bn_category1_tapped, &SelectionScene::bn_category2_tapped,
    &SelectionScene::bn_category3_tapped, &SelectionScene::bn_category4_tapped,
    &SelectionScene::bn_category5_tapped, &SelectionScene::bn_category6_tapped,
    &SelectionScene::bn_category7_tapped, &SelectionScene::bn_category8_tapped,
};

// Gives names such as "categoryButtons.3", so that the nodes of one array can be told apart.
std::string memberName(const char* member, int number)
{
    return std::string(member) + "." + std::to_string(number);
}

// The remainder is shifted by one because levels count from 1: a random 7 gives 7 % 3 + 1 = 2.
std::int32_t drawLevel(engine::Director& director)
{
    return static_cast<std::int32_t>(platform::random32(director) % 3 + 1);
}

} // namespace

SelectionScene* SelectionScene::create(engine::Director& director)
{
    return createScreen<SelectionScene>(director);
}

engine::Scene* SelectionScene::createScene(engine::Director& director)
{
    return createScreenScene<SelectionScene>(director);
}

// The steps depend on one another. The strip's length comes from the background's width, the gap
// between buttons from the back button, the captions' places from the buttons, and the final
// button height from the captions. The popup comes after the buttons because showing it switches
// them off.
bool SelectionScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    platform::placeOnVisibleArea(*this);
    reportScreen(director(), "SCREEN: Selection");
    visibleSize = director().visibleSize();
    setTag(kLayerTag);
    platform::restartMusic(director(), "audio/bg_mainMenu.mp3");
    addBackground();
    addScrollView();
    addBackButton();
    addCategoryButtons();
    addCategoryLabels();
    seatButtonsOnLabels();
    scrollToCategory(GameApp::getDelegate()->playState().category);
    showCrossPromoIfPending();
    addKeyListener();
    return true;
}

void SelectionScene::addBackground()
{
    backgroundSprite = engine::Sprite::create(director(), "selection/bg_selection.png");
    backgroundSprite->setName("backgroundSprite");
    addChild(backgroundSprite, kBackgroundZ);
    backgroundSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
}

void SelectionScene::addScrollView()
{
    scrollView = engine::ScrollView::create(director());
    scrollView->setName("scrollView");
    scrollView->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollView->setContentSize(visibleSize);
    // The inner container is wider than the view, which is what gives the strip room to scroll: a
    // background 1000 wide makes it 5250 long. The height equals the view's, so there is nothing
    // to scroll vertically.
    scrollView->setInnerContainerSize(
        {backgroundSprite->contentSize().width * kStripLengthInBackgrounds, visibleSize.height});
    scrollView->setScrollBarEnabled(false);
    // The back button lies under the strip and must still get its taps.
    scrollView->setSwallowTouches(false);
    addChild(scrollView, kScrollViewZ);
    scrollView->setPosition(0, 0);
}

void SelectionScene::addBackButton()
{
    backMenu = engine::Menu::create(director());
    backMenu->setName("backMenu");
    backMenu->setPosition(0, 0);
    addChild(backMenu, kBackMenuZ);

    backButton = engine::MenuItem::create(director(), "common/bn_back.png", "common/bn_back.png",
                                          [this](engine::MenuItem*) { bn_back_tapped(); });
    backButton->setName("backButton");
    const engine::Size box = backButton->boundingBox().size;
    // Dividing by 1.5 puts the centre two thirds of the button's size from the edges, which leaves
    // a margin of one sixth: a button 90 wide has its centre at 60 and its left edge at 15.
    backButton->setPosition(box.width / 1.5f, visibleSize.height - box.height / 1.5f);
    backMenu->addItem(backButton);
}

void SelectionScene::addCategoryButtons()
{
    // The back button's width serves as the spacing. With a gap of 100 and buttons 300 wide, the
    // centres fall at 250, 650 and 1050.
    const float gap = backButton->contentSize().width;
    float x = 0;
    for (int k = 1; k <= kCategoryCount; ++k) {
        auto* button = engine::Button::create(director(), engine::formatted("selection/category_%d_1.png", k),
                                              engine::formatted("selection/category_%d_2.png", k));
        button->setName(memberName("categoryButtons", k));
        const float width = button->contentSize().width;
        // The first button's centre is half its width plus one gap in; each next centre is
        // one gap and one button width further on.
        x = k == 1 ? gap + width * 0.5f : x + gap + width;
        button->setPosition(x, visibleSize.height * kButtonRowHeight);
        // Copied into the callback by value, since the loop variable is gone by the time a button
        // is tapped.
        const CategoryHandler handler = kCategoryHandlers[k - 1];
        button->addTouchEventListener([this, handler](engine::Button*, engine::TouchPhase phase) {
            // The callback gets other touch phases too; acting on one of them alone keeps a single
            // tap from choosing twice.
            if (phase == engine::TouchPhase::Ended) {
                (this->*handler)();
            }
        });
        scrollView->innerContainer()->addChild(button, kCategoryButtonZ);
        categoryButtons[k - 1] = button;
    }
}

void SelectionScene::addCategoryLabels()
{
    for (int k = 1; k <= kCategoryCount; ++k) {
        auto* label = engine::Sprite::create(director(), engine::formatted("selection/text_%d.png", k));
        label->setName(memberName("categoryLabels", k));
        const float x = categoryButtons[k - 1]->position().x;
        // The first caption sets the height and the others copy it, so captions of different
        // heights still line up by their centres. With a screen 1000 high and a caption 50 high,
        // that is 560 − 4.4 · 50 = 340.
        const float y = k == 1 ? categoryButtons[0]->position().y - label->contentSize().height * kLabelDrop
                               : categoryLabels[0]->position().y;
        label->setPosition(x, y);
        scrollView->innerContainer()->addChild(label, kCategoryLabelZ);
        categoryLabels[k - 1] = label;
    }
}

// Moves the buttons vertically so that their bottom edges share one line, whatever their heights.
// With captions at 340 and 50 high the line is 340 + 30 = 370, just above the caption's top at
// 365, and a button 400 high gets its centre at 570. The captions stay where the first row height
// put them.
void SelectionScene::seatButtonsOnLabels()
{
    const engine::Sprite* firstLabel = categoryLabels[0];
    const float seat = firstLabel->position().y + firstLabel->contentSize().height * kSeatHeight;
    for (engine::Button* button : categoryButtons) {
        button->setPosition(button->position().x, seat + button->contentSize().height * 0.5f);
    }
}

void SelectionScene::scrollToCategory(std::int32_t category)
{
    if (category < 1 || category > kCategoryCount) {
        return; // the strip stays at its left end
    }
    const EntryScroll& scroll = kEntryScrolls[category - 1];
    switch (scroll.kind) {
    case EntryScroll::Kind::Left:
        scrollView->scrollToLeft(scroll.duration, true);
        break;
    case EntryScroll::Kind::Right:
        scrollView->scrollToRight(scroll.duration, true);
        break;
    case EntryScroll::Kind::Percent:
        scrollView->scrollToPercentHorizontal(scroll.percent, scroll.duration, true);
        break;
    }
}

// Shows the popup at most once per request: the flag is cleared before the popup is made, so a
// failed creation uses up the request too.
void SelectionScene::showCrossPromoIfPending()
{
    PlayState& state = GameApp::getDelegate()->playState();
    if (state.crossPromoPending != 1) {
        return;
    }
    state.crossPromoPending = 0;
    crossPromoPopup = CrossPromotion::create(director());
    if (crossPromoPopup == nullptr) {
        return; // no popup to close, so the strip stays usable
    }
    crossPromoPopup->setName("crossPromoPopup");
    crossPromoPopup->setRemoveHandler([this] { fn_removeCPpopUp(); });
    crossPromoPopup->setTag(kPopupTag);
    addChild(crossPromoPopup, kPopupZ);
    // Undone by fn_removeCPpopUp, which the popup's remove handler calls.
    fn_disableAllButton();
}

void SelectionScene::addKeyListener()
{
    engine::attachKeyListener(*this, [this](int keyCode) { onKeyPressed(keyCode); });
}

// The back key does not depend on the strip's touch state, so it also works while the buttons are
// switched off.
void SelectionScene::onKeyPressed(int keyCode)
{
    engine::log("Key with keycode %d pressed", keyCode);
    if (keyCode == engine::kBackKey) {
        bn_back_tapped();
    }
}

// The handlers differ in their number alone; they are separate methods because kCategoryHandlers
// stores a plain member pointer for each button.
void SelectionScene::bn_category1_tapped() { chooseCategory(1); }
void SelectionScene::bn_category2_tapped() { chooseCategory(2); }
void SelectionScene::bn_category3_tapped() { chooseCategory(3); }
void SelectionScene::bn_category4_tapped() { chooseCategory(4); }
void SelectionScene::bn_category5_tapped() { chooseCategory(5); }
void SelectionScene::bn_category6_tapped() { chooseCategory(6); }
void SelectionScene::bn_category7_tapped() { chooseCategory(7); }
void SelectionScene::bn_category8_tapped() { chooseCategory(8); }

// The category must be 1..8, as it indexes the tables without a check. It is stored before the
// wait, so the play state is already right when fn_gameplayScene runs.
void SelectionScene::chooseCategory(int category)
{
    reportEvent(director(), "SELECTION", "button tap", kAnalyticsLabels[category - 1]);
    platform::playEffect(director(), engine::formatted("audio/%d_1_0.mp3", category));
    GameApp::getDelegate()->playState().category = category;
    // The strip takes no second choice while this one's pictures may still be on their way.
    setStripButtonsTouch(false);
    whenPackIn(*categoryButtons[category - 1], engine::formatted("category_%d", category), [this] { fn_gameplayScene(); });
}

void SelectionScene::bn_back_tapped()
{
    reportEvent(director(), "SELECTION", "button tap", "BACK BUTTON tapped");
    platform::playButtonSound(director());
    navigator::goTo(director(), Screen::MainMenu, ScreenTransition::slideIn(ScreenTransition::Kind::SlideInFromTop, 0.5));
}

// The play state is filled completely before the screen change, because it outlives this scene and
// carries the choice across. Resetting levelStep to 0 starts the new order from its beginning.
void SelectionScene::fn_gameplayScene()
{
    drawLevelOrder();
    PlayState& state = GameApp::getDelegate()->playState();
    for (int i = 0; i < 3; ++i) {
        state.levelOrder[i] = levelDraw[i];
    }
    state.levelStep = 0;
    logStripChildCount();
    setStripButtonsTouch(false);
    // The back menu lies outside the strip, so setStripButtonsTouch does not reach it. Left
    // enabled, a tap during the one-second fade could ask for a second screen change.
    backMenu->setEnabled(false);
    navigator::goTo(director(), Screen::Puzzle, ScreenTransition::fade(1.0, kPuzzleFade));
}

// Draws again until each level differs from those before it, which leaves a permutation of 1..3.
// The draws 2, 2, 3, 3, 1 give the order 2, 3, 1. The number of random values used therefore
// varies.
void SelectionScene::drawLevelOrder()
{
    levelDraw[0] = drawLevel(director());
    do {
        levelDraw[1] = drawLevel(director());
    } while (levelDraw[1] == levelDraw[0]);
    do {
        levelDraw[2] = drawLevel(director());
    } while (levelDraw[2] == levelDraw[0] || levelDraw[2] == levelDraw[1]);
}

void SelectionScene::fn_disableAllButton()
{
    logStripChildCount();
    setStripButtonsTouch(false);
}

void SelectionScene::fn_enableAllButton()
{
    logStripChildCount();
    setStripButtonsTouch(true);
}

void SelectionScene::fn_removeCPpopUp()
{
    engine::log("Here");
    fn_enableAllButton();
    // The test lets the method run without a popup; the strip is switched back on either way.
    if (crossPromoPopup != nullptr) {
        // Destruction waits for the end of the frame, so the popup's own handler that got
        // here may finish running.
        removeChild(crossPromoPopup, true);
        crossPromoPopup = nullptr;
    }
}

void SelectionScene::logStripChildCount() const
{
    // Counts captions as well as buttons. The cast is there because %zd expects the signed type of
    // the same width as size_t.
    const auto count = scrollView->innerContainer()->children().size();
    engine::log("%zd", static_cast<std::make_signed_t<std::size_t>>(count));
}

void SelectionScene::setStripButtonsTouch(bool enabled)
{
    // Only the buttons: the captions share the strip.
    for (engine::Node* child : scrollView->innerContainer()->children()) {
        // The cast gives null for the caption sprites, which are passed over; a button added to
        // the strip later is included without a change here.
        if (auto* button = dynamic_cast<engine::Button*>(child)) {
            button->setTouchEnabled(enabled);
        }
    }
}
