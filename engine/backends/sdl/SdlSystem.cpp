#include "engine/backends/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

SdlSystem::SdlSystem(bool video) : video_(video)
{
    // A finger on a touch screen is read as a finger, not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
    if (SDL_Init(flags) != 0) {
        error_ = SDL_GetError();
        noDisplay_ = video;
        return;
    }
    sdl_ = true;
    if (video && !hasDisplay()) {
        return;
    }
    const int pictures = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(pictures) & IMG_INIT_PNG) == 0) {
        error_ = std::string("cannot start the PNG reader: ") + IMG_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the font renderer: ") + TTF_GetError();
        return;
    }
    fonts_ = true;
}

bool SdlSystem::hasDisplay()
{
    // With no X or Wayland display SDL falls back to a video driver that shows nothing (its
    // off-screen or dummy one): a window there would run unseen. Those drivers are for when
    // they are asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool unseen = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (!unseen || (asked != nullptr && *asked != '\0')) {
        return true;
    }
    error_ = std::string("no X or Wayland display; SDL could only start its \"") + driver + "\" video driver, which shows nothing";
    noDisplay_ = true;
    return false;
}

SdlSystem::~SdlSystem()
{
    if (fonts_) {
        TTF_Quit();
    }
    if (sdl_) {
        IMG_Quit();
        SDL_Quit();
    }
}

} // namespace engine
