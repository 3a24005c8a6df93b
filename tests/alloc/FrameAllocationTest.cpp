// Steady frames allocate nothing: with the game on one screen and the same input every frame,
// the engine's update, input dispatch and draw-list build run on the memory they already have.
// A finger held on a menu item asks the menu (or the list around it) which item is under it
// at every move, and that asking allocates nothing either.
// A counting operator new (CountingAllocator.cpp) counts every allocation of the measured frames.

#include <gtest/gtest.h>

#include <functional>

#include "CountingAllocator.h"
#include "GameplayFixture.h"
#include "engine/render/DrawList.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/selection/SelectionScene.h"

namespace {

constexpr int kMeasuredFrames = 300;

class FrameAllocationTest : public GameplayFixture {
protected:
    /// One steady frame as a backend runs it: the frame's input, the step, the draw list.
    void steadyFrame(const std::function<void(int)>& input, int index)
    {
        if (input) {
            input(index);
        }
        runtime->step();
        runtime->director().buildDrawList(drawList);
    }

    /// Runs a few frames to reach the steady state, then counts the allocations of the
    /// measured ones.
    std::size_t allocationsOverSteadyFrames(const std::function<void(int)>& input = {})
    {
        for (int i = 0; i < 30; ++i) {
            steadyFrame(input, i);
        }
        alloc::CountedScope counted;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            steadyFrame(input, i);
        }
        return counted.allocations();
    }

    /// A finger held down at a point and then moved back and forth by `swing` each frame.
    std::function<void(int)> heldFingerSwinging(engine::Vec2 at, engine::Vec2 swing)
    {
        runtime->touch(engine::TouchPhase::Began, 0, at);
        frame();
        return [this, at, swing](int index) {
            const float side = index % 2 == 0 ? 1.0f : -1.0f;
            runtime->touch(engine::TouchPhase::Moved, 0, {at.x + swing.x * side, at.y + swing.y * side});
        };
    }

    engine::DrawList drawList;
};

TEST_F(FrameAllocationTest, IdleTitle)
{
    reachMainMenu();
    advance(1);
    ASSERT_EQ(screen(), "MainMenuScene");
    EXPECT_EQ(allocationsOverSteadyFrames(), 0u);
}

TEST_F(FrameAllocationTest, IdlePuzzle)
{
    reachMainMenu();
    enterPuzzle(1);
    advance(2);
    ASSERT_EQ(screen(), "GameplayScene");
    EXPECT_EQ(allocationsOverSteadyFrames(), 0u);
}

TEST_F(FrameAllocationTest, HeldDragWithTheFullStarTrail)
{
    reachMainMenu();
    enterPuzzle(1);
    advance(2);
    const int piece = offeredPiece();
    ASSERT_NE(piece, 0);
    const engine::Vec2 from = centreOf(pieceName(piece));
    auto swing = heldFingerSwinging(from, {3, 2});
    // The trail fills while the finger moves, up to as many stars as live at once.
    for (int i = 0; i < 240; ++i) {
        swing(i);
        frame();
    }
    const int full = node("starTrail")["particles"];
    ASSERT_GT(full, 100);
    EXPECT_EQ(allocationsOverSteadyFrames(swing), 0u);
    EXPECT_EQ(node("starTrail")["particles"], full);
}

TEST_F(FrameAllocationTest, Celebration)
{
    reachMainMenu();
    enterPuzzle(1);
    advance(winDelayFor(placeAll()) + 0.3);
    ASSERT_EQ(screen(), "GameplayScene");
    // The celebration runs 4 s before the next screen comes; 30 + 180 frames stay inside it.
    for (int i = 0; i < 30; ++i) {
        steadyFrame({}, i);
    }
    alloc::CountedScope counted;
    for (int i = 0; i < 180; ++i) {
        steadyFrame({}, i);
    }
    EXPECT_EQ(counted.allocations(), 0u);
    EXPECT_EQ(screen(), "GameplayScene");
}

TEST_F(FrameAllocationTest, StripScrolling)
{
    reachMainMenu();
    state().category = 1;
    runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
    advance(2);
    ASSERT_EQ(screen(), "SelectionScene");
    const engine::Size visible = runtime->director().visibleSize();
    auto swing = heldFingerSwinging({visible.width * 0.5f, visible.height * 0.05f}, {40, 0});
    EXPECT_EQ(allocationsOverSteadyFrames(swing), 0u);
}

TEST_F(FrameAllocationTest, CatalogueScrolling)
{
    reachMainMenu();
    runtime->director().replaceScene(MoreAppsScene::createScene(runtime->director()));
    advance(1);
    ASSERT_EQ(screen(), "MoreAppsScene");
    const auto box = node("appList")["box"];
    const engine::Vec2 middle{box[0].get<float>() + 20, box[1].get<float>() + box[3].get<float>() / 2};
    auto swing = heldFingerSwinging(middle, {0, 40});
    EXPECT_EQ(allocationsOverSteadyFrames(swing), 0u);
}

// A finger resting on an item, trembling by less than a drag: every move asks which item is
// under it (a menu of its own, or the list that holds the item's row).
TEST_F(FrameAllocationTest, FingerHeldOnAMenuItem)
{
    struct Case {
        const char* screen;
        const char* item;
    };
    reachMainMenu();
    for (const Case c : {Case{"MainMenuScene", "playButton"}, Case{"MoreAppsScene", "googlePlayButton"}}) {
        SCOPED_TRACE(c.item);
        if (std::string(c.screen) == "MoreAppsScene") {
            runtime->director().replaceScene(MoreAppsScene::createScene(runtime->director()));
            advance(1);
        }
        ASSERT_EQ(screen(), c.screen);
        auto tremble = heldFingerSwinging(centreOf(c.item), {2, 1});
        EXPECT_EQ(allocationsOverSteadyFrames(tremble), 0u);
        EXPECT_EQ(node(c.item)["selected"], true);
        runtime->touch(engine::TouchPhase::Cancelled, 0, centreOf(c.item));
        frame();
    }
}

} // namespace
