/*
 * Turns platform touches and keys into InputEvent records on the queue of the director's
 * dispatcher; neither function calls a listener itself.
 */
#include "engine/events/PixelInput.h"

#include "engine/core/Director.h"

namespace engine {

void queueTouchFromPixels(Director& director, TouchPhase phase, int touchId, Vec2 pixel)
{
    const View* view = director.view();
    if (view == nullptr) {
        return;
    }
    InputEvent event;
    event.type = InputEvent::Type::Touch;
    event.phase = phase;
    event.touchId = touchId;
    event.location = view->pixelToDesign(pixel);
    director.eventDispatcher().queue(event);
}

void queueKey(Director& director, int keyCode, bool pressed)
{
    InputEvent event;
    // The touch fields keep their defaults, as a key event carries only its type and code.
    event.type = pressed ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
    event.keyCode = keyCode;
    director.eventDispatcher().queue(event);
}

} // namespace engine
