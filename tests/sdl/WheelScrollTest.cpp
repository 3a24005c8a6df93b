// The mouse wheel and touchpad scrolling in the window: over a list or strip they drag it
// like a finger and never tap what lies under the pointer; elsewhere they do nothing.

#include <SDL.h>

#include <chrono>
#include <thread>

#include "ScreenFixture.h"
#include "engine/backends/sdl/WheelGesture.h"
#include "engine/core/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace {

// A wheel event at a design point of the running scene, as SDL reports it.
void pushWheel(engine::SdlRuntime& runtime, engine::Vec2 at, float notchesY, float notchesX = 0)
{
    const engine::Vec2 pixel = runtime.director().view()->designToPixel(at);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.timestamp = SDL_GetTicks();
    event.wheel.preciseX = notchesX;
    event.wheel.preciseY = notchesY;
    event.wheel.x = static_cast<Sint32>(notchesX);
    event.wheel.y = static_cast<Sint32>(notchesY);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = static_cast<Sint32>(pixel.x);
    event.wheel.mouseY = static_cast<Sint32>(pixel.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Runs real-time frames until the wheel has been still long enough for its drag to end.
void frameUntilTheWheelRests(engine::SdlRuntime& runtime)
{
    runtime.interactiveFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(engine::WheelGesture::kQuietMs + 20));
    runtime.interactiveFrame();
    runtime.interactiveFrame();
}

} // namespace

using WheelScrollTest = ScreenFixture;

TEST_F(WheelScrollTest, TheWheelScrollsTheCatalogueListWithoutOpeningARow)
{
    start();
    reachTitle();
    tapNode("showcaseHolder");
    solveGate();
    settle();
    ASSERT_EQ(screen(), "MoreAppsScene");
    auto* list = dynamic_cast<engine::ListView*>(node("appList"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->scrollRange(), 0);
    const engine::Vec2 middle = centreOf("appList");

    pushWheel(*runtime, middle, -1); // one notch towards the user: further down the list
    frameUntilTheWheelRests(*runtime);
    const float afterOne = list->scrollOffset();
    EXPECT_NEAR(afterOne, engine::WheelGesture::kPointsPerNotch, 1.0f);

    // A touchpad's small steps add up within one drag.
    for (int i = 0; i < 4; ++i) {
        pushWheel(*runtime, middle, -0.25f);
        runtime->interactiveFrame();
    }
    frameUntilTheWheelRests(*runtime);
    EXPECT_NEAR(list->scrollOffset(), afterOne + engine::WheelGesture::kPointsPerNotch, 1.0f);

    pushWheel(*runtime, middle, 50); // far past the top: clamped
    frameUntilTheWheelRests(*runtime);
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_FALSE(list->isDragging());
    EXPECT_EQ(screen(), "MoreAppsScene") << "a wheel drag must never tap a row";
}

TEST_F(WheelScrollTest, TheWheelMovesTheStripAndDoesNothingWhereNothingScrolls)
{
    start();
    reachTitle();
    pushWheel(*runtime, centreOf("playButton"), -1);
    frameUntilTheWheelRests(*runtime);
    runtime->advance(1);
    EXPECT_EQ(screen(), "MainMenuScene") << "the wheel over the play button must not press it";

    reachStrip();
    auto* strip = dynamic_cast<engine::ScrollView*>(node("scrollView"));
    ASSERT_NE(strip, nullptr);
    // A touchpad's smallest step, too short for a drag, is not a tap either.
    pushWheel(*runtime, centreOf("categoryButtons.1"), -0.1f);
    frameUntilTheWheelRests(*runtime);
    runtime->advance(1);
    ASSERT_EQ(screen(), "SelectionScene") << "a short wheel step over a category must not open it";

    const float start = strip->scrollOffset();
    pushWheel(*runtime, centreOf("categoryButtons.1"), -1);
    frameUntilTheWheelRests(*runtime);
    EXPECT_NEAR(strip->scrollOffset(), start - engine::WheelGesture::kPointsPerNotch, 1.0f) << "towards the user: the strip moves left";
    runtime->advance(1);
    EXPECT_EQ(screen(), "SelectionScene") << "a wheel drag over a category must not open it";
}
