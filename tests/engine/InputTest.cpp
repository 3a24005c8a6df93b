/*
 * Drives touches and keys through the headless runtime and checks who receives them: plain
 * listeners, menus and buttons. The runtime queues an event and a later step delivers it; the
 * fixture's touch helper does both, while tests that need several events in one step call the
 * runtime directly. Handlers note what they get in local vectors or counters, which the checks
 * then compare. The later tests cover presses cut short by a transition, a removed item, a
 * repeated finger or a stop of the animation, and the reuse of listener slots.
 */
#include "EngineFixture.h"

#include "engine/core/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"

using namespace engine;

class InputTest : public EngineFixture {
protected:
    /// A button at (300, 300) that notes every phase it reports.
    Button* recordingButton(std::vector<TouchPhase>& phases)
    {
        Button* button = Button::create(director(), "missing/button.png");
        button->setPosition(300, 300);
        scene->addChild(button);
        // The listener keeps a reference to the caller's vector, so the vector has to outlive the
        // last event sent to the button.
        button->addTouchEventListener([&phases](Button*, TouchPhase phase) { phases.push_back(phase); });
        return button;
    }
};

namespace {
// Builds touch listeners that write to one shared list, so the list shows the order across
// listeners. The callbacks capture this, so a Recorder must stay in place while its listeners can
// still be called.
struct Recorder {
    std::vector<std::string> events;
    TouchListener listener(const std::string& name, bool claim, bool swallow)
    {
        TouchListener listener;
        listener.swallowTouches = swallow;
        listener.onBegan = [this, name, claim](const Touch&) {
            events.push_back(name + " began");
            return claim;
        };
        listener.onEnded = [this, name](const Touch&) { events.push_back(name + " ended"); };
        return listener;
    }
};
} // namespace

TEST_F(InputTest, ListenersAreTriedFrontToBackAndASwallowingClaimHidesTheTouch)
{
    Recorder recorder;
    Node* back = box({100, 100}, {50, 50}, 0);
    Node* front = box({100, 100}, {50, 50}, 5);
    Node* middle = box({100, 100}, {50, 50}, 1);
    auto& dispatcher = director().eventDispatcher();
    // Registration order (back, front, middle) differs from the z order 5, 1, 0, so the result can
    // come only from z. The front listener declines and gets no end; the middle one claims and
    // swallows, so the back one hears nothing.
    dispatcher.addTouchListener(recorder.listener("back", true, false), back);
    dispatcher.addTouchListener(recorder.listener("front", false, false), front);
    dispatcher.addTouchListener(recorder.listener("middle", true, true), middle);
    tap({100, 100});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"front began", "middle began", "middle ended"}));
}

TEST_F(InputTest, InvisibleNodesAndNodesUnderAnInvisibleParentNeverClaim)
{
    Recorder recorder;
    Node* parent = box({100, 100}, {50, 50});
    Node* child = Node::create(director());
    parent->addChild(child);
    // The child stays visible itself and its listener does no hit test, so the hidden parent alone
    // keeps the first tap from it. The second tap adds two events, began and ended.
    director().eventDispatcher().addTouchListener(recorder.listener("child", true, true), child);
    parent->setVisible(false);
    tap({100, 100});
    EXPECT_TRUE(recorder.events.empty());
    parent->setVisible(true);
    tap({100, 100});
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(InputTest, MenuGivesTheTapToTheLastAddedVisibleEnabledItem)
{
    std::vector<int> activated;
    Menu* menu = Menu::create(director());
    scene->addChild(menu);
    auto item = [&](int tag) {
        MenuItem* it = MenuItem::create(director(), "missing/item.png", "", [&activated](MenuItem* m) { activated.push_back(m->tag()); });
        it->setTag(tag);
        it->setPosition(200, 200);
        menu->addItem(it);
        return it;
    };
    item(1);
    MenuItem* second = item(2);
    // All three items lie on the same spot. With the third disabled the first tap goes to item 2,
    // with item 2 hidden the next goes to item 1, and a disabled menu passes nothing on: {2, 1}.
    MenuItem* third = item(3);
    third->setEnabled(false);
    tap({200, 200});
    second->setVisible(false);
    tap({200, 200});
    menu->setEnabled(false);
    tap({200, 200});
    EXPECT_EQ(activated, (std::vector<int>{2, 1}));
}

TEST_F(InputTest, MenuItemActsOnlyOnAReleaseOverTheSameItem)
{
    int taps = 0;
    Menu* menu = Menu::create(director());
    scene->addChild(menu);
    MenuItem* it = MenuItem::create(director(), "missing/item.png", "missing/item_on.png", [&](MenuItem*) { ++taps; });
    it->setPosition(200, 200);
    menu->addItem(it);
    touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(it->isSelected());
    touch(TouchPhase::Moved, {600, 600});
    EXPECT_FALSE(it->isSelected());
    touch(TouchPhase::Ended, {600, 600});
    EXPECT_EQ(taps, 0);
    // A fresh tap has to work after the abandoned press, which shows that the menu let go of it.
    tap({200, 200});
    EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, ButtonReportsPhasesAndEndedOnlyWhenReleasedOverIt)
{
    std::vector<TouchPhase> phases;
    Button* button = recordingButton(phases);
    touch(TouchPhase::Began, {300, 300});
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::Moved, {310, 300});
    touch(TouchPhase::Ended, {310, 300});
    touch(TouchPhase::Began, {300, 300});
    // Released away from the button, the touch is reported as Cancelled and not Ended, so a
    // handler that acts on Ended can't fire by mistake.
    touch(TouchPhase::Ended, {900, 100});
    touch(TouchPhase::Began, {300, 300});
    touch(TouchPhase::Cancelled, {300, 300});
    using P = TouchPhase;
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Ended, P::Began, P::Cancelled, P::Began, P::Cancelled}));
    button->setTouchEnabled(false);
    tap({300, 300});
    // The three presses above gave 3 + 2 + 2 = 7 phases, and a disabled button adds none.
    EXPECT_EQ(phases.size(), 7u);
}

TEST_F(InputTest, KeysReachEveryRunningListenerAndInputIsOffDuringATransition)
{
    std::vector<int> keys;
    KeyboardListener listener;
    listener.onKeyPressed = [&](int code) { keys.push_back(code); };
    Node* node = box({0, 0}, {1, 1});
    director().eventDispatcher().addKeyboardListener(std::move(listener), node);
    runtime->key(6, true);
    frame();
    EXPECT_EQ(keys, (std::vector<int>{6}));

    Scene* next = Scene::create(director());
    director().replaceScene(TransitionScene::fade(1.0, next, {0, 0, 0}));
    // This step lets the one-second fade begin. The key is sent after it, well before the fade is
    // over, and must not reach the node's listener.
    frame();
    runtime->key(6, true);
    frame();
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(InputTest, TouchesArriveInDesignPointsThroughThePixelPath)
{
    // 1280x720 frame, 1080x640 design, exact fit: the driver's design points survive the trip.
    Vec2 seen;
    TouchListener listener;
    listener.onBegan = [&](const Touch& t) {
        seen = t.location;
        return true;
    };
    director().eventDispatcher().addTouchListener(std::move(listener), box({540, 320}, {1080, 640}));
    // The two axes scale differently, 1280/1080 ≈ 1.185 and 720/640 = 1.125, so swapped or shared
    // factors would show. The fractions would also be lost if positions were rounded to whole
    // pixels on the way; the tolerance leaves room for float error alone.
    touch(TouchPhase::Began, {123.5f, 456.25f});
    EXPECT_NEAR(seen.x, 123.5, 1e-3);
    EXPECT_NEAR(seen.y, 456.25, 1e-3);
}

TEST_F(InputTest, ATouchThatIsDownWhenATransitionStartsIsCancelledForItsListener)
{
    std::vector<TouchPhase> phases;
    Button* button = recordingButton(phases);
    touch(TouchPhase::Began, {300, 300});
    director().replaceScene(TransitionScene::fade(0.5, Scene::create(director()), {0, 0, 0}));
    // No lift is sent: the change of scene itself has to end the press, or the button would stay
    // highlighted with no event left to clear it.
    frame();
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(InputTest, APressedItemTakenOutOfItsMenuIsNeitherActivatedNorTouchedAgain)
{
    int taps = 0;
    Menu* menu = Menu::create(director());
    scene->addChild(menu);
    MenuItem* it = MenuItem::create(director(), "missing/item.png", "", [&](MenuItem*) { ++taps; });
    it->setPosition(200, 200);
    menu->addItem(it);
    touch(TouchPhase::Began, {200, 200});
    // Both later events land where the item was, so they would count as a tap had it stayed in the
    // menu. The menu must get through them without using the item it was holding.
    it->removeFromParent();
    frame(); // the item is gone from the tree; the menu still holds the press
    touch(TouchPhase::Moved, {201, 200});
    touch(TouchPhase::Ended, {201, 200});
    EXPECT_EQ(taps, 0);
}

TEST_F(InputTest, AFingerThatGoesDownAgainUnliftedEndsItsOldPressFirst)
{
    int taps = 0;
    Menu* menu = Menu::create(director());
    scene->addChild(menu);
    MenuItem* it = MenuItem::create(director(), "missing/item.png", "", [&](MenuItem*) { ++taps; });
    it->setPosition(200, 200);
    menu->addItem(it);
    touch(TouchPhase::Began, {200, 200});
    // Same finger id, no Ended between. The old press is dropped without activating the item and
    // the new one is followed, so the single lift gives one tap, not two or none.
    touch(TouchPhase::Began, {200, 200}); // the lift was never seen
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(taps, 1);
    tap({200, 200});
    EXPECT_EQ(taps, 2);
}

TEST_F(InputTest, AMenuHoldingAPressKeepsOtherFingersOnItsItemsFromWhatLiesBeneath)
{
    // Behind the menu, a listener that claims every touch, as a screen beneath a dialog does.
    Recorder recorder;
    // This box fills the design area at z −1, so each touch that the menu does not take ends up in
    // the recorder.
    director().eventDispatcher().addTouchListener(recorder.listener("beneath", true, true), box({540, 320}, {1080, 640}, -1));
    std::vector<int> activated;
    Menu* menu = Menu::create(director());
    scene->addChild(menu, 1);
    for (const int tag : {1, 2}) {
        MenuItem* it = MenuItem::create(director(), "missing/item.png", "missing/item_on.png", [&activated](MenuItem* m) { activated.push_back(m->tag()); });
        it->setTag(tag);
        // Item 1 sits at x = 200 and item 2 at x = 400, far enough apart for a finger to be on one
        // without touching the other.
        it->setPosition(200.f * static_cast<float>(tag), 200);
        menu->addItem(it);
    }
    MenuItem* second = dynamic_cast<MenuItem*>(menu->childByTag(2));
    touch(TouchPhase::Began, {200, 200}, 0);
    touch(TouchPhase::Began, {400, 200}, 1); // on the other item: taken, and it does nothing
    EXPECT_FALSE(second->isSelected());
    // The second finger slides over the first finger's item and lifts on its own. Neither may
    // disturb the press that finger 0 still holds, nor activate anything.
    touch(TouchPhase::Moved, {200, 200}, 1);
    touch(TouchPhase::Ended, {400, 200}, 1);
    touch(TouchPhase::Began, {400, 200}, 2);
    touch(TouchPhase::Cancelled, {400, 200}, 2);
    EXPECT_TRUE(activated.empty());
    touch(TouchPhase::Began, {800, 500}, 3); // on no item: the menu leaves it alone
    touch(TouchPhase::Ended, {800, 500}, 3);
    // One pair, from finger 3 alone: fingers 0, 1 and 2 began on items and were kept from the
    // listener beneath.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"beneath began", "beneath ended"}));
    touch(TouchPhase::Ended, {200, 200}, 0); // the first finger still taps its own item
    EXPECT_EQ(activated, (std::vector<int>{1}));
    tap({400, 200}); // and once it is up, the next finger is the one followed
    EXPECT_EQ(activated, (std::vector<int>{1, 2}));
}

TEST_F(InputTest, ANodeScaledToNothingIsNeverHit)
{
    Button* button = Button::create(director(), "missing/button.png");
    button->setPosition(500, 300);
    button->setScale(0);
    scene->addChild(button);
    // A scale of 0 has no inverse, so a world point can't be mapped back into the button. Both a
    // distant point and the button's own position must count as misses.
    EXPECT_FALSE(button->hitTest({10, 10}));
    EXPECT_FALSE(button->hitTest({500, 300}));
}

TEST_F(InputTest, TheAppInTheBackgroundReceivesNoInputAndItsFingersAreCancelled)
{
    std::vector<TouchPhase> phases;
    recordingButton(phases);
    touch(TouchPhase::Began, {300, 300});
    director().stopAnimation(); // what the app does when it goes to the background
    // Sent straight to the runtime while the animation is stopped. Neither event may turn up after
    // the restart: a late Ended would act as a click, and a late Began would add a third phase.
    runtime->touch(TouchPhase::Ended, 0, {300, 300});
    runtime->touch(TouchPhase::Began, 0, {300, 300});
    frame();
    director().startAnimation();
    frame();
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled}));
    tap({300, 300});
    // The two phases from before plus Began and Ended: input works again after the restart.
    EXPECT_EQ(phases.size(), 4u);
}

TEST_F(InputTest, InputQueuedAfterASceneChangeInTheSameFrameNeverReachesTheOldScene)
{
    int oldSceneTaps = 0;
    Scene* next = Scene::create(director());
    // The test holds its own reference because it uses the scene before the handler hands it over
    // and compares against it afterwards; the release at the end matches this.
    next->retain();
    TouchListener listener;
    listener.onBegan = [&](const Touch&) {
        ++oldSceneTaps;
        director().replaceScene(next);
        return true;
    };
    director().eventDispatcher().addTouchListener(std::move(listener), box({540, 320}, {1080, 640}));
    int newSceneTaps = 0;
    TouchListener onNext;
    onNext.onBegan = [&](const Touch&) {
        ++newSceneTaps;
        return true;
    };
    Node* cover = Node::create(director());
    cover->setContentSize({1080, 640});
    next->addChild(cover);
    director().eventDispatcher().addTouchListener(std::move(onNext), cover);
    for (int i = 0; i < 2; ++i) { // two taps within one frame
        // Four events wait for one step. The first Began changes the scene, which leaves Ended,
        // Began and Ended; that remaining Began is the one tap the new scene counts.
        runtime->touch(TouchPhase::Began, 0, {540, 320});
        runtime->touch(TouchPhase::Ended, 0, {540, 320});
    }
    frame();
    EXPECT_EQ(oldSceneTaps, 1);
    EXPECT_EQ(director().runningScene(), next);
    frame(); // the rest goes to the scene that came
    EXPECT_EQ(oldSceneTaps, 1);
    EXPECT_EQ(newSceneTaps, 1);
    next->release();
}

TEST_F(InputTest, AStaleListenerHandleNeverReachesTheListenerThatTookItsSlot)
{
    auto& dispatcher = director().eventDispatcher();
    Node* node = box({540, 320}, {1080, 640});
    const ListenerHandle old = dispatcher.addTouchListener(TouchListener{}, node);
    dispatcher.removeListener(old);
    int began = 0;
    TouchListener counting;
    // Counts the touch and claims it in one expression, as the incremented value is above 0.
    counting.onBegan = [&began](const Touch&) { return ++began > 0; };
    const ListenerHandle current = dispatcher.addTouchListener(std::move(counting), node);
    // The slot is the same, so a handle must carry more than its slot for the dispatcher to tell
    // the old one from the new.
    EXPECT_EQ(current.slot, old.slot);
    EXPECT_FALSE(dispatcher.isAttached(old));
    EXPECT_EQ(dispatcher.touchListener(old), nullptr);
#if !TUMBLECOVE_CHECKS
    dispatcher.removeListener(old); // does nothing
#else
    // The death test runs its statement in a child process, so this process's dispatcher is
    // untouched and the tap below still means something.
    EXPECT_DEATH(dispatcher.removeListener(old), "handle whose listener is gone");
#endif
    // The new listener has to survive the stale removal.
    tap({540, 320});
    EXPECT_EQ(began, 1);
}
