#pragma once

#include <map>

#include <SDL.h>

#include "engine/core/Geometry.h"

namespace engine {

class Director;

/// Turns SDL events into the engine's input, through the same pixel path every backend
/// uses: the mouse is finger 0, real touches are fingers 1, 2, … for as long as they are
/// down, Escape and the system back key are key 6. Window and app events that matter to the
/// session come back as outcomes.
class SdlInput {
public:
    enum class Outcome { None, Quit, Background, Foreground };

    /// Handles one event; `frame` is the frame size in pixels (touch positions arrive as
    /// fractions of it).
    Outcome handle(const SDL_Event& event, Director& director, Size frame);

    /// The engine key code of the back key.
    static constexpr int kBackKey = 6;

private:
    void handleMouse(const SDL_Event& event, Director& director);
    void handleFinger(const SDL_Event& event, Director& director, Size frame);
    void handleKey(const SDL_Event& event, Director& director);
    Outcome handleWindow(const SDL_WindowEvent& event, Director& director);
    int fingerFor(SDL_FingerID finger);

    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace engine
