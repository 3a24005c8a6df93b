#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"

/// The game's screens, as the navigator knows them.
enum class Screen { MainMenu, Selection, Puzzle, FocusAreas, MoreApps };

/// How the way from one screen to the next looks.
struct ScreenTransition {
    enum class Kind { Fade, SlideInFromBottom, SlideInFromTop, SlideInFromRight } kind = Kind::Fade;
    double seconds = 0;
    engine::Color3 color{0, 0, 0};

    static ScreenTransition fade(double seconds, engine::Color3 color) { return {Kind::Fade, seconds, color}; }
    static ScreenTransition slideIn(Kind edge, double seconds) { return {edge, seconds, {0, 0, 0}}; }
};

/// The game's screen table: a new scene (autoreleased) for a director, holding a new layer
/// of that screen. The one who makes the GameApp hands it the table (`game/screens/` holds
/// the game's own), so that no screen knows another's class.
using ScreenTable = engine::Scene* (*)(engine::Director& director, Screen screen);

/// The game's table of what each screen shows from its first frame (pictures and fonts by
/// asset name), beside the screen table: a screen tells the engine what comes after it
/// without knowing the next screen's class. Null: no screen is loaded ahead.
using ScreenAssets = engine::ComingScreen (*)(Screen screen);

/// Every screen goes to the next one through here: the screens' folders depend on `app/`
/// only.
namespace navigator {

/// Replaces the running screen of that engine with a new one through a transition (at the
/// end of this frame), built by the running game's screen table.
void goTo(engine::Director& director, Screen screen, ScreenTransition transition);

/// Tells that engine which screen comes next, so that a backend that draws can load its
/// pictures and fonts ahead (`Director::expectScreen`); changes nothing the game sees.
void expect(engine::Director& director, Screen screen);

} // namespace navigator
