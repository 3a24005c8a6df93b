/*
 * Moves pictures between PNG or other image files and a tightly packed RGBA buffer, with SDL
 * surfaces as the step between. The surfaces live only inside these functions and are freed before
 * they return.
 */
#include "engine/backends/sdl/PixelImage.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::uint32_t PixelImage::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Four bytes a pixel, row after row: in a picture 4 wide, (1, 2) is pixel 9 and starts at byte
    // 36. Red goes into the highest byte of the result and alpha into the lowest.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(rgba[i]) << 24 | static_cast<std::uint32_t>(rgba[i + 1]) << 16 |
           static_cast<std::uint32_t>(rgba[i + 2]) << 8 | rgba[i + 3];
}

// The surface borrows the image's pixels without copying them, so freeing it leaves the image
// intact. The buffer must hold width * height * 4 bytes, as only the dimensions are checked.
bool savePng(const PixelImage& image, const std::string& path, std::string& error)
{
    if (image.empty()) {
        error = "no picture to save";
        return false;
    }
    // ABGR8888 is the byte order R, G, B, A in memory on every host SDL runs on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        error = "cannot write " + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return saved;
}

PixelImage loadPicture(const std::string& path, std::string& error)
{
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return image;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // The conversion made its own copy, so the loaded surface can go whether or not it succeeded.
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        error = SDL_GetError();
        return image;
    }
    // Set only after both SDL steps worked, so a failed load returns a picture that is still
    // empty().
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < image.height; ++y) {
        // SDL may pad its rows, so the source advances by pitch and the target by width * 4; one
        // copy of the whole block would shift the rows.
        const auto* row = static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch;
        std::copy(row, row + image.width * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

} // namespace engine
