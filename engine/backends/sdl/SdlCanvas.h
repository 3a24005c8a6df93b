#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backends/sdl/PixelImage.h"
#include "engine/core/Geometry.h"

namespace engine {

/// What a session draws on: a window with the best renderer SDL offers (vsync on), or an
/// off-screen surface with SDL's software renderer, which needs no display and gives the
/// same pixels on every machine (screenshots, tests). Either way the drawing area is the
/// frame size in pixels.
class SdlCanvas {
public:
    /// Opens a window of the frame size (or full screen) with the given title; null with a
    /// message when no window or renderer can be made.
    static std::unique_ptr<SdlCanvas> openWindow(const std::string& title, Size frame, bool fullscreen, std::string& error);
    /// Makes an off-screen canvas of the frame size; null with a message on failure.
    static std::unique_ptr<SdlCanvas> openOffscreen(Size frame, std::string& error);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    /// The window, or null off screen.
    SDL_Window* window() const { return window_; }
    /// Shows what was drawn (a window waits for the display here when vsync is on).
    void present();
    /// Whether presenting waits for the display; without it the session paces itself.
    bool hasVsync() const { return vsync_; }
    /// The pixels drawn so far this frame (read before presenting); empty for a window whose
    /// frame is scaled to a screen of another size.
    PixelImage readPixels() const;

private:
    SdlCanvas() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool scaled_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
