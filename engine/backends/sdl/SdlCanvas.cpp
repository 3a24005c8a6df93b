#include "engine/backends/sdl/SdlCanvas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

// How much of the screen's usable area a window larger than it may take, leaving room for
// the window's frame and title bar.
constexpr double kLargestShareOfScreen = 0.9;
// A window is not made smaller than this (or than its frame, when that is smaller).
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 200;

int pixels(float length)
{
    return static_cast<int>(std::lround(length));
}

void describeRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        const bool waits = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        std::cerr << "tumblecove: drawing with SDL's " << info.name << " renderer"
                  << (waits ? ", vsync on" : ", paced to 60 frames a second") << '\n';
    }
}

// The window size for a frame: the frame itself, or, when it does not fit on the screen,
// the frame scaled down (its shape kept) to the largest size that does.
SDL_Point windowSizeFor(int width, int height)
{
#ifdef __EMSCRIPTEN__
    // In a browser the canvas is always the frame, in device pixels (the page scales it).
    return {width, height};
#endif
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {width, height};
    }
    const double roomX = usable.w * kLargestShareOfScreen, roomY = usable.h * kLargestShareOfScreen;
    const double scale = std::min({1.0, roomX / width, roomY / height});
    return {static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale))};
}

void setIcon(SDL_Window* window, const PixelImage& icon)
{
    if (icon.empty()) {
        return;
    }
    // The picture's bytes are R, G, B, A in memory order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// With a GPU renderer nothing drawn in a frame needs a large block, so large blocks (decoded
// pictures) are mapped on their own and go back to the system as soon as they are freed,
// instead of piling up in the heap while a screen loads. SDL's software renderer takes a
// frame-sized scratch buffer for each scaled, blended copy: there the heap must keep and
// reuse such blocks, or every frame maps, faults in and zeroes them afresh (twice the time).
void mapLargeBlocksOnTheirOwn()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace

std::unique_ptr<SdlCanvas> SdlCanvas::openWindow(const WindowLook& look, Size frame, bool fullscreen, std::string& error)
{
    std::unique_ptr<SdlCanvas> canvas(new SdlCanvas());
    const int width = pixels(frame.width), height = pixels(frame.height);
    const SDL_Point size = windowSizeFor(width, height);
#ifdef __EMSCRIPTEN__
    // In a browser the page sizes the canvas (web/): SDL must not follow its CSS size.
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
    canvas->window_ = SDL_CreateWindow(look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (canvas->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(canvas->window_, std::min(size.x, kSmallestWidth), std::min(size.y, kSmallestHeight));
    setIcon(canvas->window_, look.icon);
    return canvas;
}

bool SdlCanvas::openRenderer(std::string& error)
{
    if (window_ == nullptr) {
        error = "there is no window to draw in";
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#ifndef __EMSCRIPTEN__
    // In a browser the software renderer would draw each frame on the CPU into a 2D canvas:
    // without WebGL the page says so instead.
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
#endif
    if (renderer_ == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    // The software renderer reports vsync but presents without waiting for the display.
    const bool gpu = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    vsync_ = gpu && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (gpu) {
        mapLargeBlocksOnTheirOwn();
    }
    describeRenderer(renderer_);
    return true;
}

std::unique_ptr<SdlCanvas> SdlCanvas::openOffscreen(Size frame, std::string& error)
{
    std::unique_ptr<SdlCanvas> canvas(new SdlCanvas());
    canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixels(frame.width), pixels(frame.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas->surface_ == nullptr) {
        error = std::string("cannot make an off-screen canvas: ") + SDL_GetError();
        return nullptr;
    }
    canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
    if (canvas->renderer_ == nullptr) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
        return nullptr;
    }
    return canvas;
}

SdlCanvas::~SdlCanvas()
{
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

void SdlCanvas::present()
{
    SDL_RenderPresent(renderer_);
}

Size SdlCanvas::outputSize() const
{
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        return {};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool SdlCanvas::setFullscreen(bool on)
{
    if (window_ == nullptr) {
        return false;
    }
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool SdlCanvas::isFullscreen() const
{
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

PixelImage SdlCanvas::readPixels() const
{
    const Size size = outputSize();
    PixelImage image;
    image.width = pixels(size.width);
    image.height = pixels(size.height);
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    if (image.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4) != 0) {
        std::cerr << "tumblecove: cannot read the frame: " << SDL_GetError() << '\n';
        return {};
    }
    return image;
}

} // namespace engine
