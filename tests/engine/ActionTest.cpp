/*
 * Runs actions on box nodes, steps time with advance and frame, and reads back what changed:
 * callback counts, node properties and the number of actions still running. The timing tests place
 * a check just before and just after a deadline, or count passes over a long run. The lifetime
 * tests stop actions or remove nodes, mostly from inside a callback, and check that nothing due
 * later still runs.
 */
#include "EngineFixture.h"

#include "engine/actions/Actions.h"

using namespace engine;

using ActionTest = EngineFixture;

TEST_F(ActionTest, DelayedCallFiresExactlyAfterItsDelay)
{
    int calls = 0;
    Node* node = box({0, 0}, {10, 10});
    node->runAction(seq(delay(0.2), call([&] { ++calls; })));
    // 0.2 s is twelve frames of 1/60 s: after eleven the call must not have come, and the twelfth
    // brings it.
    advance(0.2 - 1.0 / 60);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, RepeatedSequenceCarriesLeftoverTimeSoItDoesNotDrift)
{
    // 0.05 s steps do not divide into 1/60 s frames; a sequence that dropped the remainder of
    // each step would fall behind by up to a frame per step.
    int passes = 0;
    Node* node = box({0, 0}, {10, 10});
    node->runAction(repeatForever(seq(delay(0.05), delay(0.05), call([&] { ++passes; }))));
    // A pass lasts 0.05 + 0.05 = 0.1 s, so 60 s hold exactly 600.
    advance(60.0);
    EXPECT_EQ(passes, 600);
}

TEST_F(ActionTest, IntervalActionsReachTheirTargetValues)
{
    Node* node = box({100, 100}, {10, 10});
    node->setOpacity(1);
    node->runAction(moveBy(0.5, {30, -10}));
    node->runAction(scaleTo(0.5, 1.5f));
    node->runAction(rotateBy(0.5, -20));
    node->runAction(fadeIn(0.5));
    advance(0.25); // set up outside a frame: the actions step from the first frame on
    // Halfway through the 0.5 s, x is 100 + 30 / 2 = 115 and the scale 1 + 0.5 / 2 = 1.25; the
    // four actions run side by side.
    EXPECT_NEAR(node->position().x, 115, 0.01);
    EXPECT_NEAR(node->scaleX(), 1.25, 0.01);
    advance(0.25);
    EXPECT_EQ(node->position(), (Vec2{130, 90}));
    EXPECT_FLOAT_EQ(node->scaleY(), 1.5f);
    EXPECT_FLOAT_EQ(node->rotation(), -20);
    EXPECT_EQ(node->opacity(), 255);
    node->runAction(fadeOut(0.1));
    advance(0.2);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionTest, RotateToAtOnceThenWiggleEndsWhereItStarted)
{
    Node* node = box({0, 0}, {10, 10});
    node->setRotation(35);
    // The instant rotateTo clears the 35 degrees, so the relative turns go 0, 10, -10, 0. One
    // round takes 0.4 s and both take 0.8 s.
    node->runAction(repeat(seq(rotateTo(0, 0), rotateBy(0.1, 10), rotateBy(0.2, -20), rotateBy(0.1, 10)), 2));
    advance(0.1);
    EXPECT_NEAR(node->rotation(), 10, 1.0);
    advance(0.8);
    EXPECT_NEAR(node->rotation(), 0, 1e-4);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, StoppingAllActionsFromInsideASequenceEndsItThere)
{
    int after = 0;
    Node* node = box({0, 0}, {10, 10});
    // No delay separates the two calls, so the second would run in the same frame if the sequence
    // went on after the stop.
    node->runAction(seq(delay(0.1), call([&] { node->stopAllActions(); }), call([&] { ++after; })));
    advance(1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, RemovingTheNodeFromItsOwnCallbackIsSafeAndEndsItsActions)
{
    int ticks = 0;
    Node* node = box({0, 0}, {10, 10});
    node->runAction(repeatForever(seq(delay(0.05), call([&] { ++ticks; }))));
    node->runAction(seq(delay(0.1), call([&] { node->removeFromParent(); })));
    advance(1);
    // The removal falls due at 0.1 s, when the other action can have ticked at 0.05 s and 0.1 s at
    // most; which of the two steps first decides between one and two.
    EXPECT_LE(ticks, 2);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionTest, ScheduledCallFiresOnceAfterItsDelayAndEndsWithTheNode)
{
    int calls = 0;
    Node* kept = box({0, 0}, {1, 1});
    Node* dropped = box({0, 0}, {1, 1});
    kept->scheduleOnce([&] { ++calls; }, 1.0);
    // Adding 100 makes a call from the removed node stand out in the shared counter.
    dropped->scheduleOnce([&] { calls += 100; }, 1.0);
    dropped->removeFromParent();
    advance(1.0 - 1.0 / 60);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    advance(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, StoppingFromInsideANestedSequenceEndsEveryLevel)
{
    int after = 0;
    Node* node = box({0, 0}, {10, 10});
    node->runAction(repeatForever(seq(call([&] { node->stopAllActions(); }), call([&] { ++after; }))));
    // The action above stops everything from inside a repeat, this one removes the node from two
    // sequences deep; whichever gets to run, no call at the inner or outer level may follow.
    node->runAction(seq(seq(call([&] { node->removeFromParent(); }), call([&] { ++after; })), call([&] { ++after; })));
    advance(0.5);
    EXPECT_EQ(after, 0);
}
