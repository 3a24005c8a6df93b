#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backends/sdl/PixelImage.h"
#include "engine/base/Geometry.h"

namespace engine {

/// What a session draws on: a window with the best renderer SDL offers (vsync on), or an
/// off-screen surface with SDL's software renderer, which needs no display and gives the
/// same pixels on every machine (screenshots, tests). Off screen the drawing area is the
/// frame size in pixels; a window's is its current size (it can be resized, maximised and
/// made full screen), and the session fits its view to it.
class SdlCanvas {
public:
    /// A window's title and icon (an empty picture keeps the system's icon).
    struct WindowLook {
        std::string title;
        PixelImage icon;
    };

    /// Opens a resizable window of the frame size — scaled down to fit when the frame is
    /// larger than the screen — or full screen; null with a message when no window can be
    /// made. It has no renderer until `openRenderer`.
    static std::unique_ptr<SdlCanvas> openWindow(const WindowLook& look, Size frame, bool fullscreen, std::string& error);
    /// Makes the window's renderer: the best SDL offers (vsync on), else its software one
    /// (not in a browser); false with a message when none can draw in the window.
    bool openRenderer(std::string& error);
    /// Makes an off-screen canvas of the frame size; null with a message on failure.
    static std::unique_ptr<SdlCanvas> openOffscreen(Size frame, std::string& error);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    /// Null for a window whose renderer is not made yet.
    SDL_Renderer* renderer() const { return renderer_; }
    /// The window, or null off screen.
    SDL_Window* window() const { return window_; }
    /// Shows what was drawn (a window waits for the display here when vsync is on).
    void present();
    /// Whether presenting waits for the display; without it the session paces itself.
    bool hasVsync() const { return vsync_; }
    /// The drawing area in pixels now.
    Size outputSize() const;
    /// Window: full screen (the desktop's own mode) or back to a window; false when the
    /// system refuses. Off screen it does nothing.
    bool setFullscreen(bool on);
    bool isFullscreen() const;
    /// The pixels drawn so far this frame (read before presenting), at the output size.
    PixelImage readPixels() const;

private:
    SdlCanvas() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

} // namespace engine
