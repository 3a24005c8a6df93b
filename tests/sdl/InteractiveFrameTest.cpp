// The real-time frame every interactive loop calls (the desktop window's, the browser's): it
// handles the queued events, steps and draws, stops drawing in the background and says when
// the session is over.

#include <SDL.h>

#include "ScreenFixture.h"
#include "engine/core/Director.h"

namespace {

using Outcome = engine::SdlRuntime::FrameOutcome;

void pushEvent(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

} // namespace

using InteractiveFrameTest = ScreenFixture;

TEST_F(InteractiveFrameTest, DrawsPausesInTheBackgroundAndFinishesOnQuit)
{
    start();
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Drawn);

    pushEvent(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Paused);
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Paused);

    pushEvent(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_NE(runtime->interactiveFrame(), Outcome::Paused);

    pushEvent(SDL_QUIT);
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Finished);
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Finished);
}

TEST_F(InteractiveFrameTest, FinishesOnceTheGameEndsItsDirector)
{
    start();
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Drawn);
    runtime->director().end();
    EXPECT_EQ(runtime->interactiveFrame(), Outcome::Finished);
}
