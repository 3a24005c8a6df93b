/*
 * Keeps a process-wide pointer to the application constructed last; destruction clears it only if
 * still registered.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}

Application::Application()
{
    gInstance = this;
}

Application::~Application()
{
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

Application* Application::instance()
{
    return gInstance;
}

} // namespace engine
