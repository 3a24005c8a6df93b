#pragma once

#include <map>

#include <SDL.h>

#include "engine/backends/sdl/WheelGesture.h"
#include "engine/base/Geometry.h"

namespace engine {

class Director;

/// Turns SDL events into the engine's input, through the same pixel path every backend
/// uses: the mouse is finger 0, real touches are fingers 1, 2, … for as long as they are
/// down, Escape and the system back key are key 6, the mouse wheel and touchpad scrolling
/// drag the scroll and list windows (WheelGesture). Window and app events that matter to the
/// session come back as outcomes: F11 and Alt+Enter ask for full screen on or off.
class SdlInput {
public:
    enum class Outcome { None, Quit, Background, Foreground, Resized, ToggleFullscreen };

    /// Handles one event; `frame` is the frame size in pixels (touch positions arrive as
    /// fractions of it).
    Outcome handle(const SDL_Event& event, Director& director, Size frame);
    /// Once a frame: ends a wheel gesture once the wheel has been still a moment.
    void tick(Director& director);

private:
    void handleMouse(const SDL_Event& event, Director& director);
    void handleFinger(const SDL_Event& event, Director& director, Size frame);
    void handleWheel(const SDL_MouseWheelEvent& event, Director& director);
    Outcome handleKey(const SDL_Event& event, Director& director);
    Outcome handleWindow(const SDL_WindowEvent& event, Director& director);
    int fingerFor(SDL_FingerID finger);

    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<SDL_FingerID, int> fingers_;
    WheelGesture wheel_;
};

} // namespace engine
