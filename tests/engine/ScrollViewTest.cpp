/*
 * Checks how a horizontal ScrollView shares touches with a button on its strip and a layer beneath
 * it, and how timed scrolls reach their target. Input goes through the runtime one frame at a
 * time, and the results are read from the view, from the phases the button reported, from the
 * layer's count of presses and from the scene dump. Offsets run from 0 at the left end to -2000 at
 * the right end, while percentages run from 0 to 100.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/Scene.h"
#include "engine/nodes/SceneDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using ::testing::ElementsAre;

// A 1000 × 400 window at (100, 100) onto a 3000-point strip (range 2000), with one
// 200 × 200 button on the strip at (300, 200) — world centre (400, 300) at offset 0 — and a
// layer under the view that claims whatever reaches it.
class ScrollViewTest : public ::testing::Test {
protected:
    // The part of the strip that does not fit the window: 3000 - 1000.
    static constexpr float kRange = 2000;

    void SetUp() override
    {
        engine::HeadlessOptions options;
        // Frame and design have the same size, so the coordinates in the tests need no scaling.
        options.frame = {1280, 720};
        options.assets = TUMBLECOVE_TEST_ASSETS;
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        runtime->director().createView("scroll-view-test")->setDesignResolution(1280, 720, engine::ResolutionPolicy::ExactFit);

        auto* scene = engine::Scene::create(runtime->director());
        auto* under = engine::Layer::create(runtime->director());
        scene->addChild(under, 0);
        engine::TouchListener listener;
        // Returning true claims the touch, and the count shows how many presses got past the view
        // and its button.
        listener.onBegan = [this](const engine::Touch&) {
            ++underBegan;
            return true;
        };
        runtime->director().eventDispatcher().addTouchListener(std::move(listener), under);

        strip = engine::ScrollView::create(runtime->director());
        strip->setContentSize({1000, 400});
        strip->setInnerContainerSize({3000, 400});
        strip->setPosition(100, 100);
        // Touches on empty parts pass through by default in these tests; the last test switches
        // this on.
        strip->setSwallowTouches(false);
        scene->addChild(strip, 1);

        button = engine::Button::create(runtime->director(), "test/strip-button.png");
        button->setContentSize({200, 200});
        button->setPosition(300, 200);
        button->addTouchEventListener([this](engine::Button*, TouchPhase phase) { phases.push_back(phase); });
        // Added to the inner container, not to the view, so that the button moves with the strip.
        strip->innerContainer()->addChild(button, 3);

        runtime->director().runWithScene(scene);
        // One frame with the scene running before a test sends its first touch.
        runtime->step();
    }

    void down(Vec2 p) { touch(TouchPhase::Began, p); }
    void move(Vec2 p) { touch(TouchPhase::Moved, p); }
    void up(Vec2 p) { touch(TouchPhase::Ended, p); }
    // Sends one event of finger 0 and runs a frame, so the engine has handled it before the next
    // line checks anything.
    void touch(TouchPhase phase, Vec2 p)
    {
        runtime->touch(phase, 0, p);
        runtime->step();
    }
    // Moves in ten equal steps, with a frame for each, and lifts the finger at the end point. A
    // drag of 900 points therefore moves 90 a frame.
    void drag(Vec2 from, Vec2 to)
    {
        down(from);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        up(to);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            runtime->step();
        }
    }
    // The strip has z 1 and the layer z 0, so the strip is the second child. The entry is returned
    // by value because the tree ends with this function.
    nlohmann::ordered_json stripEntry() const
    {
        const auto tree = engine::dumpTree(*runtime->director().runningScene());
        return tree["children"][1];
    }

    std::unique_ptr<engine::HeadlessRuntime> runtime;
    // Plain pointers into the scene, which owns the nodes; they are valid only while the runtime
    // lives.
    engine::ScrollView* strip = nullptr;
    engine::Button* button = nullptr;
    std::vector<TouchPhase> phases;
    int underBegan = 0;
};

// One timed scroll: where it starts, the call that begins it, and the offset and percentage where
// it must end.
struct ScrollCase {
    const char* name;
    void (*start)(engine::ScrollView&, double duration);
    float startOffset;
    float targetOffset;
    float targetPercent;
};

class ScrollTargetTest : public ScrollViewTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTargetTest, EasedScrollLandsExactlyOnItsTargetAtTheEndOfItsDuration)
{
    const ScrollCase& c = GetParam();
    // Turns the starting offset into a percentage, -1500 / -2000 * 100 = 75, and jumps there at
    // once with a duration of 0.
    strip->scrollToPercentHorizontal(c.startOffset / -kRange * 100, 0, true);
    ASSERT_FLOAT_EQ(strip->scrollOffset(), c.startOffset);

    c.start(*strip, 0.5); // 30 frames
    EXPECT_EQ(stripEntry()["autoScroll"]["duration"], 0.5);
    // The dump shows the target after clamping, so a request for 140 percent appears as 100.
    EXPECT_EQ(stripEntry()["autoScroll"]["toPercent"], c.targetPercent);

    frames(15);
    // Eased out: well past half way at half time, but not there yet.
    const float halfWay = (c.startOffset + c.targetOffset) / 2;
    EXPECT_GT(std::abs(strip->scrollOffset() - c.startOffset), std::abs(halfWay - c.startOffset));
    EXPECT_NE(strip->scrollOffset(), c.targetOffset);

    // Frame 29 of 30: the scroll must still be running, and the single frame after it must finish
    // it.
    frames(14);
    EXPECT_TRUE(strip->isAutoScrolling());
    EXPECT_NE(strip->scrollOffset(), c.targetOffset);
    frames(1);
    EXPECT_FALSE(strip->isAutoScrolling());
    // Compared exactly, so no rounding error from the frames before may remain in the final
    // offset.
    EXPECT_EQ(strip->scrollOffset(), c.targetOffset);
    EXPECT_NEAR(strip->scrollPercent(), c.targetPercent, 1e-3);
    EXPECT_FALSE(stripEntry().contains("autoScroll"));
    EXPECT_EQ(stripEntry()["percent"], c.targetPercent);
}

// The targets follow from the range of 2000: 72 percent is -1440 and 12.5 percent is -250. The
// cases cover both directions and a start in the middle.
INSTANTIATE_TEST_SUITE_P(
    Targets, ScrollTargetTest,
    ::testing::Values(
        ScrollCase{"LeftEnd", [](engine::ScrollView& v, double d) { v.scrollToLeft(d, true); }, -1500, 0, 0},
        ScrollCase{"RightEnd", [](engine::ScrollView& v, double d) { v.scrollToRight(d, true); }, 0, -2000, 100},
        ScrollCase{"Percent72", [](engine::ScrollView& v, double d) { v.scrollToPercentHorizontal(72, d, true); }, 0, -1440, 72},
        ScrollCase{"PercentBack", [](engine::ScrollView& v, double d) { v.scrollToPercentHorizontal(12.5f, d, true); }, -2000, -250, 12.5f},
        ScrollCase{"PercentClamped", [](engine::ScrollView& v, double d) { v.scrollToPercentHorizontal(140, d, true); }, 0, -2000, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, PercentIsOfTheRangeAndAStripNoWiderThanTheWindowDoesNotMove)
{
    strip->scrollToPercentHorizontal(25, 0, true);
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -500);
    EXPECT_EQ(stripEntry()["offset"], -500);
    EXPECT_EQ(stripEntry()["range"], 2000);
    EXPECT_EQ(stripEntry()["percent"], 25);

    // The strip is now 200 narrower than the window. The range becomes 0 rather than negative, the
    // offset of -500 is taken back, and the percentage stays 0 although there is no range to
    // divide by.
    strip->setInnerContainerSize({800, 400});
    EXPECT_EQ(strip->scrollRange(), 0);
    EXPECT_EQ(strip->scrollOffset(), 0);
    strip->scrollToRight(0.2, true);
    drag({900, 150}, {300, 150});
    EXPECT_EQ(strip->scrollOffset(), 0);
    EXPECT_EQ(strip->scrollPercent(), 0);
}

TEST_F(ScrollViewTest, DragOnAnEmptyPartFollowsTheFingerAndStopsAtBothEnds)
{
    down({900, 150});
    move({880, 150});
    move({700, 150});
    EXPECT_TRUE(strip->isDragging());
    // The full 200 points since the press count; the distance covered before the drag was
    // recognised is not lost.
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -200);
    move({750, 150});
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -150);
    up({750, 150});
    EXPECT_FALSE(strip->isDragging());
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -150);

    // Three drags of 900 cover more than the 1850 points left, so the last one pushes against the
    // end.
    for (int i = 0; i < 3; ++i) {
        drag({1050, 150}, {150, 150});
    }
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -kRange);
    // Coming back responds at once, not after the overshoot is made up.
    down({200, 150});
    // Pulls 50 points past the end, where the strip cannot follow. The move back then counts from
    // 150, not from the press at 200, and gives the full 100.
    move({150, 150});
    move({250, 150});
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -kRange + 100);
    up({250, 150});
    for (int i = 0; i < 3; ++i) {
        drag({150, 150}, {1050, 150});
    }
    EXPECT_FLOAT_EQ(strip->scrollOffset(), 0);
}

TEST_F(ScrollViewTest, DragStopsARunningScroll)
{
    strip->scrollToRight(1.0, true);
    frames(10);
    // Pulls to the right, against the running scroll, which had used only 10 of its 60 frames.
    drag({900, 150}, {950, 150});
    EXPECT_FALSE(strip->isAutoScrolling());
    const float released = strip->scrollOffset();
    frames(60);
    // A full second later the offset is unchanged, so the old scroll has not resumed and the
    // release adds no movement.
    EXPECT_EQ(strip->scrollOffset(), released);
    EXPECT_GT(released, -kRange);
}

TEST_F(ScrollViewTest, APressDraggedPastTheThresholdIsCancelledForTheButtonAndScrolls)
{
    down({400, 300});
    move({395, 300}); // within the threshold: still the button's
    EXPECT_FLOAT_EQ(strip->scrollOffset(), 0);
    move({340, 300});
    move({300, 300});
    up({300, 300});
    // The button hears of the small move, then of the cancel, and of nothing after that, not even
    // the release. The strip then catches up with the whole 100 points since the press.
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled));
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -100);
    EXPECT_FALSE(button->isHighlighted());
    // The button sat on the view, so nothing under it saw the press.
    EXPECT_EQ(underBegan, 0);
}

TEST_F(ScrollViewTest, WhileAPressIsScrollingTheStripASecondFingerOnItsButtonDoesNothing)
{
    down({400, 300});
    move({340, 300}); // past the threshold: the strip scrolls with this finger, the button under it
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        // The strip has moved by 60, so the button spans 240 to 440 and this touch would hit it.
        runtime->touch(phase, 1, {345, 300});
        runtime->step();
    }
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Cancelled));
    EXPECT_EQ(underBegan, 0);
    move({300, 300}); // the first finger still drags
    up({300, 300});
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Cancelled));
    // Only the first finger counts: its 100 points, with nothing added by the second.
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -100);
}

TEST_F(ScrollViewTest, AShortPressOnAButtonEndsAsEndedAndLeavesTheStripAlone)
{
    down({400, 300});
    // About 3.6 points from the press, which still counts as a press and not as a drag.
    move({403, 302});
    up({403, 302});
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));
    EXPECT_EQ(strip->scrollOffset(), 0);
}

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheWindowCannotBeHit)
{
    // 15 percent of 2000 moves the strip by 300. The press at x 50 is on the button but outside
    // the window, the one at 150 is inside both.
    strip->scrollToPercentHorizontal(15, 0, true); // button spans world x 0..200, window starts at 100
    down({50, 300});
    up({50, 300});
    EXPECT_TRUE(phases.empty());
    down({150, 300});
    up({150, 300});
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Ended));
}

TEST_F(ScrollViewTest, EmptyPartsPassTouchesThroughUnlessSwallowing)
{
    down({900, 150});
    up({900, 150});
    EXPECT_EQ(underBegan, 1);

    // Swallowing keeps the press from the layer, whose count stays at 1, but the strip must still
    // scroll with it.
    strip->setSwallowTouches(true);
    drag({900, 150}, {800, 150});
    EXPECT_EQ(underBegan, 1);
    EXPECT_FLOAT_EQ(strip->scrollOffset(), -100);
    // Outside the window the view takes nothing.
    down({50, 600});
    up({50, 600});
    EXPECT_EQ(underBegan, 2);
}

} // namespace
