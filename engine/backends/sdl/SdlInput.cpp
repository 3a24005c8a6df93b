#include "engine/backends/sdl/SdlInput.h"

#include "engine/events/PixelInput.h"

namespace engine {

SdlInput::Outcome SdlInput::handle(const SDL_Event& event, Director& director, Size frame)
{
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        return Outcome::Background;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        return Outcome::Foreground;
    case SDL_WINDOWEVENT:
        return handleWindow(event.window, director);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event, director);
        return Outcome::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        handleFinger(event, director, frame);
        return Outcome::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event, director);
        return Outcome::None;
    default:
        return Outcome::None;
    }
}

void SdlInput::handleMouse(const SDL_Event& event, Director& director)
{
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) {
            return;
        }
        mouseAt_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        queueTouchFromPixels(director, TouchPhase::Moved, 0, mouseAt_);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseDown_) {
        return;
    }
    mouseDown_ = down;
    mouseAt_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    queueTouchFromPixels(director, down ? TouchPhase::Began : TouchPhase::Ended, 0, mouseAt_);
}

int SdlInput::fingerFor(SDL_FingerID finger)
{
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) {
        return it->second;
    }
    // The lowest id no finger down holds; 0 is the mouse's.
    int id = 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [other, otherId] : fingers_) {
            if (otherId == id) {
                ++id;
                taken = true;
            }
        }
    }
    fingers_.emplace(finger, id);
    return id;
}

void SdlInput::handleFinger(const SDL_Event& event, Director& director, Size frame)
{
    const Vec2 pixel{event.tfinger.x * frame.width, event.tfinger.y * frame.height};
    if (event.type == SDL_FINGERDOWN) {
        queueTouchFromPixels(director, TouchPhase::Began, fingerFor(event.tfinger.fingerId), pixel);
        return;
    }
    auto it = fingers_.find(event.tfinger.fingerId);
    if (it == fingers_.end()) {
        return; // a finger that went down before the window saw it
    }
    if (event.type == SDL_FINGERMOTION) {
        queueTouchFromPixels(director, TouchPhase::Moved, it->second, pixel);
    } else {
        queueTouchFromPixels(director, TouchPhase::Ended, it->second, pixel);
        fingers_.erase(it);
    }
}

void SdlInput::handleKey(const SDL_Event& event, Director& director)
{
    const SDL_Keycode key = event.key.keysym.sym;
    if (event.key.repeat != 0 || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) {
        return;
    }
    queueKey(director, kBackKey, event.type == SDL_KEYDOWN);
}

SdlInput::Outcome SdlInput::handleWindow(const SDL_WindowEvent& event, Director& director)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        return Outcome::Background;
    case SDL_WINDOWEVENT_RESTORED:
        return Outcome::Foreground;
    case SDL_WINDOWEVENT_CLOSE:
        return Outcome::Quit;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A press that the window will never see released ends as cancelled.
        if (mouseDown_) {
            mouseDown_ = false;
            queueTouchFromPixels(director, TouchPhase::Cancelled, 0, mouseAt_);
        }
        return Outcome::None;
    default:
        return Outcome::None;
    }
}

} // namespace engine
