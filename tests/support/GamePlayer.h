#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/script/ScriptHost.h"

/// The game played as a tester would, over any script host (headless, an off-screen canvas
/// or a window): taps and drags at nodes found by name, the gate answered by reading its
/// prompt, the offered piece placed (GameReading.h reads both). The screenshot tests and the
/// benchmarks reach each screen and walk the whole game with it. A journey that cannot go on
/// says why in `failure()`.
class GamePlayer {
public:
    explicit GamePlayer(engine::ScriptHost& host) : host_(host) {}

    // ---- time and input (design points; each input event is followed by one frame) ----
    void advance(double seconds) { host_.advance(seconds); }
    void step() { host_.step(); }
    void tap(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 12);
    /// Runs frames until no transition is running (at most five seconds).
    void settle();

    // ---- the scene ----
    /// The first shown node with this name in the running scene (or the first one at all).
    engine::Node* node(const std::string& name) const;
    /// The centre of a node's box in scene points (the origin, noted as a failure, without one).
    engine::Vec2 centreOf(const std::string& name);
    void tapNode(const std::string& name);
    /// The game class of the running screen.
    std::string screen() const;

    // ---- journeys ----
    void reachTitle();
    void openGate(const std::string& opener);
    /// Reads the open gate's prompt, taps the three digits it spells and waits for the
    /// screen it opens (or for the gate to close: the popup's stays on its screen).
    void solveGate();
    /// From the title, the parents' area as a parent goes through it: the info button's gate
    /// to the focus areas and back, the showcase's gate to the catalogue and back. Calls
    /// `visited` with "gate", "focus-areas" and "catalogue" on the way.
    void visitParentsArea(const std::function<void(const std::string&)>& visited = {});
    void reachStrip();
    /// From the strip: category N's first puzzle (the strip is scrolled to bring it on screen).
    void reachPuzzle(int category);
    /// The piece offered in the box of the puzzle on show; 0 when none is.
    int offeredPiece() const;
    /// Drags the piece offered in the box onto its outline; false when none is offered.
    bool placeOfferedPiece();
    /// Puts a finger on the offered piece and moves it a little (the star trail follows);
    /// the finger stays down. False when no piece is offered.
    bool holdOfferedPiece();
    /// Moves a held piece on by one frame's step along a circle (frame `n` of the drag).
    void wiggleHeldPiece(int n);
    /// Places every piece and waits until the celebration's bursts show.
    void finishPuzzle();
    /// From a finished puzzle: the next one (after the third, back to the strip).
    void nextPuzzle();
    /// Every screen of the game once: title, gate, parents' area, catalogue, each category's
    /// three puzzles to their celebrations, the cross-promotion popup. Calls `visited` with
    /// a short name at each screen.
    void playWholeGame(const std::function<void(const std::string&)>& visited = {});

    const std::string& failure() const { return failure_; }
    bool failed() const { return !failure_.empty(); }

private:
    void fail(const std::string& why);
    bool onScreen(engine::Vec2 point) const;

    engine::ScriptHost& host_;
    std::string failure_;
    engine::Vec2 held_;
};
