/*
 * Checks how a frame animation changes a sprite's picture and size as time passes: looped,
 * repeated a set number of times, with a gap among its frames, and with nothing to show. The strip
 * helper supplies frames that differ in name and width, and the tests read the result back from
 * the sprite's image name and content size. Time moves through the fixture's advance and frame
 * calls, so an expected frame follows from arithmetic and not from a clock.
 */
#include "EngineFixture.h"

#include "engine/actions/FrameAnimation.h"
#include "engine/core/SpriteFrameCache.h"

using namespace engine;

namespace {

// A strip of frames whose widths tell them apart: frame i is (10 + i) points wide.
FrameAnimation::Frames strip(int count)
{
    FrameAnimation::Frames frames;
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_shared<SpriteFrame>();
        // Names count from 1 while indexes count from 0: frames[23] is f_24.png and 33 points
        // wide.
        frame->name = "f_" + std::to_string(i + 1) + ".png";
        frame->rect = {{0, 0}, {static_cast<float>(10 + i), 10}};
        frame->originalSize = frame->rect.size;
        frames.push_back(frame);
    }
    return frames;
}

} // namespace

class FrameAnimationTest : public EngineFixture {
protected:
    Sprite* sprite()
    {
        Sprite* s = Sprite::create(director(), "missing/start.png");
        scene->addChild(s);
        return s;
    }
};

TEST_F(FrameAnimationTest, ShowsEachFrameForItsDelayAndLoopsInsideRepeatForever)
{
    Sprite* s = sprite();
    // One pass lasts 24 × 0.04 = 0.96 s. 58 frames are 0.967 s, just inside the second pass, so
    // index 0; 60 frames are 1.0 s, 0.04 s into that pass, so index 1.
    const auto frames = strip(24);
    s->runAction(repeatForever(frameAnimation(frames, 0.04)));
    // (time in frames of 1/60 s, expected frame index): frame i covers [0.04·i, 0.04·(i+1)).
    const struct {
        int frames;
        int index;
    } checks[] = {{1, 0}, {2, 0}, {3, 1}, {5, 2}, {6, 2}, {12, 5}, {57, 23}, {58, 0}, {60, 1}, {117, 0}};
    int at = 0;
    for (const auto& check : checks) {
        advance((check.frames - at) / 60.0);
        at = check.frames;
        EXPECT_EQ(s->imageName(), frames[static_cast<std::size_t>(check.index)]->name) << "after " << check.frames << " frames";
    }
    EXPECT_EQ(s->contentSize(), frames[0]->originalSize);
}

TEST_F(FrameAnimationTest, RepeatedRunsTakeExactlyTheirTimeAndEndOnTheLastFrame)
{
    Sprite* s = sprite();
    const auto frames = strip(24);
    s->runAction(repeat(frameAnimation(frames, 0.04), 3)); // 2.88 s
    advance(2.88 - 1.0 / 60);
    EXPECT_EQ(s->runningActionCount(), 1u);
    // 2.88 s is 172.8 steps of 1/60 s, so the step that crosses the end has to finish the action
    // without starting a fourth pass.
    frame();
    EXPECT_EQ(s->runningActionCount(), 0u);
    EXPECT_EQ(s->imageName(), "f_24.png");
    EXPECT_FLOAT_EQ(s->contentSize().width, 33);
}

TEST_F(FrameAnimationTest, FramesFromTheCacheAndGapsThatKeepTheFrameBefore)
{
    for (const auto& frame : strip(3)) {
        director().spriteFrames().add(frame);
    }
    FrameAnimation::Frames frames{director().spriteFrames().get("f_1.png"), director().spriteFrames().get("nothing.png"),
                                  director().spriteFrames().get("f_3.png")};
    ASSERT_EQ(frames[1], nullptr);
    Sprite* s = sprite();
    s->runAction(frameAnimation(frames, 0.1));
    // The gap keeps its own 0.1 s: 0.15 s falls in its slot, 0.25 s in the third frame's.
    advance(0.15);
    EXPECT_EQ(s->imageName(), "f_1.png"); // the missing second frame leaves the first on show
    advance(0.1);
    EXPECT_EQ(s->imageName(), "f_3.png");
}

TEST_F(FrameAnimationTest, OnAPlainNodeOrWithNoFramesItOnlyTakesItsTime)
{
    Node* plain = box({0, 0}, {5, 5});
    plain->runAction(frameAnimation(strip(4), 0.05));
    Sprite* s = sprite();
    // A pass of no length, repeated forever, must still let a step return and leave the action
    // running.
    s->runAction(repeatForever(frameAnimation({}, 0.04)));
    advance(0.2);
    EXPECT_EQ(plain->runningActionCount(), 0u);
    EXPECT_EQ(plain->contentSize(), (Size{5, 5}));
    EXPECT_EQ(s->imageName(), "missing/start.png");
    EXPECT_EQ(s->runningActionCount(), 1u);
}
