#include "engine/backends/sdl/SdlCanvas.h"

#include <cmath>
#include <iostream>

namespace engine {

namespace {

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

} // namespace

std::unique_ptr<SdlCanvas> SdlCanvas::openWindow(const std::string& title, Size frame, bool fullscreen, std::string& error)
{
    std::unique_ptr<SdlCanvas> canvas(new SdlCanvas());
    canvas->width_ = pixels(frame.width);
    canvas->height_ = pixels(frame.height);
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // Full screen, the window covers the display from the start, whatever the frame is
    // (some window managers, or none, never resize it).
    int windowWidth = canvas->width_, windowHeight = canvas->height_;
    SDL_DisplayMode display;
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &display) == 0) {
        windowWidth = display.w;
        windowHeight = display.h;
    }
    canvas->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, flags);
    if (canvas->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    canvas->renderer_ = SDL_CreateRenderer(canvas->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (canvas->renderer_ == nullptr) {
        canvas->renderer_ = SDL_CreateRenderer(canvas->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (canvas->renderer_ == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // The software renderer reports vsync but presents without waiting for the display.
    canvas->vsync_ = SDL_GetRendererInfo(canvas->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                     (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    describeRenderer(canvas->renderer_);
    // Full screen on a display of another size: the frame is scaled to fit, with bars; SDL
    // maps mouse and finger positions back into the frame.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(canvas->renderer_, &outputWidth, &outputHeight);
    if (outputWidth != canvas->width_ || outputHeight != canvas->height_) {
        SDL_RenderSetLogicalSize(canvas->renderer_, canvas->width_, canvas->height_);
        canvas->scaled_ = true;
    }
    return canvas;
}

std::unique_ptr<SdlCanvas> SdlCanvas::openOffscreen(Size frame, std::string& error)
{
    std::unique_ptr<SdlCanvas> canvas(new SdlCanvas());
    canvas->width_ = pixels(frame.width);
    canvas->height_ = pixels(frame.height);
    canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, canvas->width_, canvas->height_, 32, SDL_PIXELFORMAT_ARGB8888);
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

PixelImage SdlCanvas::readPixels() const
{
    if (scaled_) {
        std::cerr << "tumblecove: a frame scaled to the screen cannot be read back\n";
        return {};
    }
    PixelImage image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), width_ * 4) != 0) {
        std::cerr << "tumblecove: cannot read the frame: " << SDL_GetError() << '\n';
        return {};
    }
    return image;
}

} // namespace engine
