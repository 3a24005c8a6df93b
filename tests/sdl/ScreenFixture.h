#pragma once

// The real game on an off-screen SDL session (software renderer, 1280x720, seeded), played
// as a tester would: tapping and dragging at nodes found by name. `shoot` saves the frame as
// screenshots/NAME.png and checks that it is really drawn: not blank, and each named node
// changes the pixels of its own box (drawn once with the node, once without it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/PixelImage.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/core/View.h"
#include "engine/core/Node.h"
#include "game/app/GameApp.h"
#include "tests/support/GamePlayer.h"

class ScreenFixture : public ::testing::Test {
public:
    void TearDown() override
    {
        app.reset();
        player.reset();
        runtime.reset();
    }

    /// Launches the game.
    void start();

    // ---- time and input (design points; each input event is followed by one frame) ----
    void advance(double seconds) { runtime->advance(seconds); }
    void tap(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 12);
    /// Runs frames until no transition is running (at most a few seconds).
    void settle();

    // ---- the scene ----
    /// The first shown node with this name in the running scene (or the first one at all).
    engine::Node* node(const std::string& name) const;
    /// The centre of a node's box in scene points; fails the test when there is no such node.
    engine::Vec2 centreOf(const std::string& name) const;
    void tapNode(const std::string& name);
    /// The game class of the running screen.
    std::string screen() const;

    // ---- journeys (the player's; a journey that cannot go on fails the test) ----
    void reachTitle();
    /// Taps the three digits the open gate asks for.
    void solveGate();
    void reachStrip();
    /// From the strip: the first category's first puzzle.
    void reachPuzzle();
    /// Drags the piece offered in the box onto its outline; false when none is offered.
    bool placeOfferedPiece();
    /// Places every piece and waits until the celebration's bursts show.
    void finishPuzzle();

    // ---- pictures ----
    /// Saves the frame as NAME.png and checks it is drawn, and that each node of `drawn`
    /// changes at least `share` of the pixels in its box. "outlines.*" stands for every
    /// shown node named outlines.N.
    void shoot(const std::string& name, const std::vector<std::string>& drawn, double share);
    /// The shown nodes a name (or a "family.*" pattern) stands for.
    std::vector<engine::Node*> shownNodes(const std::string& pattern) const;

private:
    void expectDrawn(const engine::PixelImage& image, const engine::View& view, engine::Node& shown, const std::string& shot,
                     double share);
    /// Fails the test with the player's reason once a journey could not go on.
    void expectPlayerOnItsWay();
    bool reported_ = false;

public:
    std::unique_ptr<engine::SdlRuntime> runtime;
    /// The game played over the runtime: moves, finding nodes and the journeys.
    std::unique_ptr<GamePlayer> player;
    std::unique_ptr<GameApp> app;
};
