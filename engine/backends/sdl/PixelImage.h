#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture in memory: RGBA, 8 bits per channel, rows top to bottom. What a screenshot
/// holds, so that callers (the desktop, tests) never see SDL types.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y), origin top-left, as 0xRRGGBBAA; 0 outside the picture.
    std::uint32_t at(int x, int y) const;
};

/// Writes the picture as a PNG file; false with a message when it cannot be written.
bool savePng(const PixelImage& image, const std::string& path, std::string& error);
/// Reads a PNG (or any picture SDL_image knows); an empty picture with a message on failure.
PixelImage loadPicture(const std::string& path, std::string& error);

} // namespace engine
