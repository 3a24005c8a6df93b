#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}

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

/// Every screen goes to the next one through here, so that no screen knows another's class:
/// the screens' folders depend on `app/` only, and `game/screens/` (the one place that knows
/// them all) builds the scene for a screen.
namespace navigator {

/// Replaces the running screen with a new one through a transition (at the end of this frame).
void goTo(Screen screen, ScreenTransition transition);

/// A new scene holding a new layer of that screen (autoreleased); defined in game/screens/.
engine::Scene* makeScreenScene(Screen screen);

} // namespace navigator
