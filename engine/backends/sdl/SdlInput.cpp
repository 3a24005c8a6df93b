/*
 * Sorts each SDL event by type, queues touches and keys on the Director or feeds the wheel
 * gesture, and hands window and app changes back to the caller as an outcome. The mouse, wheel and
 * focus handlers share the pressed state and the last mouse position, so that a mouse press and a
 * wheel drag do not run at once. Real fingers keep their ids in a map from touch down to touch up.
 * The caller passes in events as they arrive and also calls tick, since a wheel sends no event
 * when it stops.
 */
#include "engine/backends/sdl/SdlInput.h"

#include "engine/events/KeyCodes.h"
#include "engine/events/PixelInput.h"

namespace engine {

SdlInput::Outcome SdlInput::handle(const SDL_Event& event, Director& director, Size frame)
{
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::Quit;
    // The "will" and "did" events give the same outcome, so one switch of app can report
    // Background twice; Foreground below works alike.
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
    case SDL_MOUSEWHEEL:
        handleWheel(event.wheel, director);
        return Outcome::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return handleKey(event, director);
    default:
        return Outcome::None;
    }
}

void SdlInput::handleMouse(const SDL_Event& event, Director& director)
{
    if (event.type == SDL_MOUSEMOTION) {
        // SDL also reports touches as mouse events under this id; taking them here would count a
        // finger twice. Motion with no button held is no touch.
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
    // Drops a release whose press was already cancelled by focus loss, so each Began gets a single
    // end.
    if (down == mouseDown_) {
        return;
    }
    // A press ends the wheel's drag first: the mouse's own finger takes over.
    wheel_.end(director);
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
    // The map is ordered by SDL's finger id, not by ours, so one pass can miss a clash. With 2 and
    // 1 held in that order, the first pass moves id from 1 to 2, the second to 3, and the third
    // finds it free.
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
        // Frees the id for the next finger, so it goes only after the touch is queued with it.
        fingers_.erase(it);
    }
}

void SdlInput::tick(Director& director)
{
    // Wheel events carry SDL_GetTicks times too, so both calls measure on one clock.
    wheel_.tick(director, SDL_GetTicks());
}

void SdlInput::handleWheel(const SDL_MouseWheelEvent& event, Director& director)
{
    if (event.which == SDL_TOUCH_MOUSEID || mouseDown_) {
        return; // a drag of the mouse's own finger is under way
    }
    // A flipped wheel reports opposite signs: -0.5 becomes 0.5 again.
    const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // The precise amounts carry a touchpad's fractions of a notch.
    const Vec2 notches{event.preciseX * flip, event.preciseY * flip};
    wheel_.wheel(director, {static_cast<float>(event.mouseX), static_cast<float>(event.mouseY)}, notches, event.timestamp);
}

SdlInput::Outcome SdlInput::handleKey(const SDL_Event& event, Director& director)
{
    const SDL_Keycode key = event.key.keysym.sym;
    // Auto-repeat is dropped, so holding F11 toggles once and a held Escape goes down once.
    if (event.key.repeat != 0) {
        return Outcome::None;
    }
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || altEnter) {
        return event.type == SDL_KEYDOWN ? Outcome::ToggleFullscreen : Outcome::None;
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        queueKey(director, kBackKey, event.type == SDL_KEYDOWN);
    }
    return Outcome::None;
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
    // SDL sends this for size changes made by the program too, not just by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Outcome::Resized;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        wheel_.end(director);
        // A press that the window will never see released ends as cancelled.
        if (mouseDown_) {
            // The button's later release then matches this state and is ignored.
            mouseDown_ = false;
            queueTouchFromPixels(director, TouchPhase::Cancelled, 0, mouseAt_);
        }
        return Outcome::None;
    default:
        return Outcome::None;
    }
}

} // namespace engine
