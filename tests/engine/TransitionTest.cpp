/*
 * Drives scene changes through the director and checks which scene runs, what is drawn and what
 * the trace records. A replacement is only queued when asked for, so the tests step one frame to
 * let it land before advancing time. While a transition plays it is itself the running scene,
 * until its duration is up.
 */
#include "EngineFixture.h"

#include "engine/core/Transition.h"
#include "engine/render/DrawList.h"

using namespace engine;

using TransitionTest = EngineFixture;

TEST_F(TransitionTest, FadeRunsItsDurationThenTheNewSceneRunsAlone)
{
    Scene* next = Scene::create(director());
    director().replaceScene(TransitionScene::fade(0.5, next, {32, 199, 100}));
    EXPECT_NE(trace.str().find("scene replace Scene fade 0.5 32,199,100"), std::string::npos);
    frame(); // the change lands at the end of the frame it was asked in
    ASSERT_STREQ(director().runningScene()->kind(), "Transition");
    // Stops a sixtieth of a second short of the 0.5 s, so the transition still runs and the next
    // frame ends it.
    advance(0.5 - 1.0 / 60);
    EXPECT_STREQ(director().runningScene()->kind(), "Transition");
    frame();
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_FALSE(scene->isRunning()); // the old scene has left
}

TEST_F(TransitionTest, FadeCoversTheOldSceneThenUncoversTheNewOne)
{
    Scene* next = Scene::create(director());
    director().replaceScene(TransitionScene::fade(1.0, next, {255, 255, 255}));
    frame();
    DrawList list;
    advance(0.25);
    director().buildDrawList(list);
    ASSERT_FALSE(list.items().empty());
    EXPECT_EQ(list.items().back().kind, DrawItem::Kind::Fill);
    // The covering half lasts 0.5 s and is half done here: 0.25 / 0.5 * 255 is about 128.
    EXPECT_NEAR(list.items().back().opacity, 128, 2);
    advance(0.5);
    director().buildDrawList(list);
    EXPECT_NEAR(list.items().back().opacity, 128, 2);
}

TEST_F(TransitionTest, SlideMovesTheNewSceneInFromItsEdge)
{
    Scene* next = Scene::create(director());
    director().replaceScene(TransitionScene::slideIn(TransitionScene::Style::SlideInFromBottom, 0.5, next));
    EXPECT_NE(trace.str().find("scene replace Scene slide-in-bottom 0.5"), std::string::npos);
    frame();
    advance(0.25);
    // Halfway through, the new scene is still 320 below its place and the old one is already 320
    // above it.
    EXPECT_NEAR(next->position().y, -320, 12);
    EXPECT_NEAR(scene->position().y, 320, 12);
    advance(0.3);
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_EQ(next->position(), (Vec2{0, 0}));
}

TEST_F(TransitionTest, ASecondChangeDuringATransitionLandsTheFirstThenRunsTheSecond)
{
    Scene* first = Scene::create(director());
    first->retain(); // looked at after it has gone
    director().replaceScene(TransitionScene::fade(1.0, first, {0, 0, 0}));
    frame();
    advance(0.2);
    Scene* second = Scene::create(director()); // made and handed over within one frame, as the game does
    director().replaceScene(second);
    frame();
    // One frame is enough, although the fade had about 0.8 s left to play.
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_FALSE(first->isRunning());
    first->release();
}

TEST_F(TransitionTest, EndingTheDirectorStopsEverything)
{
    director().end();
    EXPECT_NE(trace.str().find("director end"), std::string::npos);
    frame();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
}
