#include "engine/events/PixelInput.h"

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"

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
    event.type = pressed ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
    event.keyCode = keyCode;
    director.eventDispatcher().queue(event);
}

} // namespace engine

namespace engine {

TouchListener* attachTouchListener(Node& node, bool swallowTouches, TouchHandlers handlers)
{
    Director* director = Director::current();
    if (director == nullptr) {
        return nullptr;
    }
    auto listener = std::make_unique<TouchListener>();
    listener->swallowTouches = swallowTouches;
    listener->onBegan = std::move(handlers.began);
    listener->onMoved = std::move(handlers.moved);
    listener->onEnded = std::move(handlers.ended);
    listener->onCancelled = std::move(handlers.cancelled);
    return director->eventDispatcher().addTouchListener(std::move(listener), &node);
}

KeyboardListener* attachKeyListener(Node& node, std::function<void(int keyCode)> onKeyPressed)
{
    Director* director = Director::current();
    if (director == nullptr) {
        return nullptr;
    }
    auto listener = std::make_unique<KeyboardListener>();
    listener->onKeyPressed = std::move(onKeyPressed);
    return director->eventDispatcher().addKeyboardListener(std::move(listener), &node);
}

void detachTouchListener(TouchListener*& listener)
{
    if (listener != nullptr) {
        if (Director* director = Director::current()) {
            director->eventDispatcher().removeListener(listener);
        }
        listener = nullptr;
    }
}

} // namespace engine
