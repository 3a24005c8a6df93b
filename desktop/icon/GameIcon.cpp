/*
 * Draws the icon from signed distance formulas instead of a stored picture, so one drawing serves
 * every size. For each pixel, drawGameIcon asks sample() for the colour at a grid of points in the
 * unit square; sample() layers the piece over hill and sky and leaves the outside of the rounded
 * square transparent. The points are averaged with alpha as weight and stored as straight RGBA
 * bytes.
 */
#include "desktop/icon/GameIcon.h"

#include <algorithm>
#include <cmath>

namespace {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr Colour rgb(unsigned hex)
{
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

constexpr Colour kSkyTop = rgb(0x7FD8FF);
constexpr Colour kSkyBottom = rgb(0xDFF3E0);
constexpr Colour kHill = rgb(0x88C828);
constexpr Colour kPiece = rgb(0xFF9A3C);
constexpr Colour kPieceLight = rgb(0xFFC07A);
constexpr Colour kInk = rgb(0x2A2F45);

// All shapes in the unit square, y down. Distances are signed: negative inside.
constexpr float kMargin = 0.04f;
constexpr float kCorner = 0.2f;
// Measured inwards from the piece's edge, so the outline does not make the piece larger.
constexpr float kOutline = 0.03f;

Colour mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// `half` includes the rounding: the box is shrunk by `corner`, then the distance is reduced by it.
// With centre 0.5, half 0.19 and corner 0.03, a point level with the centre at x = 0.69 has qx =
// 0.03, which minus 0.03 gives 0, the edge.
float boxDistance(float x, float y, float cx, float cy, float half, float corner)
{
    const float qx = std::abs(x - cx) - (half - corner);
    const float qy = std::abs(y - cy) - (half - corner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

float circleDistance(float x, float y, float cx, float cy, float radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

// A jigsaw piece: a square body with a knob on top and on the right, a notch on the left.
float pieceDistance(float x, float y)
{
    float d = boxDistance(x, y, 0.5f, 0.54f, 0.19f, 0.03f);
    d = std::min(d, circleDistance(x, y, 0.5f, 0.33f, 0.085f));
    d = std::min(d, circleDistance(x, y, 0.71f, 0.54f, 0.085f));
    // The maximum with a negated distance cuts the circle out. Its centre lies on the body's left
    // edge (0.5 - 0.19 = 0.31), so about half of it bites into the body.
    return std::max(d, -circleDistance(x, y, 0.31f, 0.54f, 0.075f));
}

// The colour at one point of the icon.
Colour sample(float x, float y)
{
    if (boxDistance(x, y, 0.5f, 0.5f, 0.5f - kMargin, kCorner) > 0) {
        return {};
    }
    // One full wave across the width, between y = 0.72 and 0.80.
    const float hillTop = 0.76f + 0.04f * std::sin(x * 6.2832f + 0.8f);
    Colour colour = y > hillTop ? kHill : mix(kSkyTop, kSkyBottom, y);
    const float piece = pieceDistance(x, y);
    if (piece < 0) {
        // A lighter band along the top-left edge gives the piece some depth.
        const float shine = pieceDistance(x + 0.025f, y + 0.025f);
        colour = piece > -kOutline ? kInk : shine > -kOutline ? kPieceLight : kPiece;
    }
    return colour;
}

} // namespace

engine::PixelImage drawGameIcon(int size)
{
    constexpr int kSamples = 4; // per axis, for smooth edges
    engine::PixelImage image;
    // A size below 1 still gives one pixel, which keeps the division for `step` away from zero.
    image.width = image.height = std::max(size, 1);
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const float step = 1.0f / static_cast<float>(image.width * kSamples);
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            Colour sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour c = sample((static_cast<float>(column * kSamples + sx) + 0.5f) * step,
                                            (static_cast<float>(row * kSamples + sy) + 0.5f) * step);
                    // Premultiplied, so transparent samples do not darken the edge.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(column)) * 4;
            // Ranges from 0 to 16. With 8 opaque samples of 16, dividing the sums by 8 restores
            // the full colour, and alpha is 0.5 * 255, rounded to 128.
            const float coverage = sum.a;
            auto channel = [&](float premultiplied) {
                // A pixel with no coverage becomes 0 here instead of dividing by zero.
                return static_cast<std::uint8_t>(std::lround(coverage > 0 ? std::clamp(premultiplied / coverage, 0.0f, 1.0f) * 255.0f : 0.0f));
            };
            image.rgba[at + 0] = channel(sum.r);
            image.rgba[at + 1] = channel(sum.g);
            image.rgba[at + 2] = channel(sum.b);
            image.rgba[at + 3] = static_cast<std::uint8_t>(std::lround(coverage / (kSamples * kSamples) * 255.0f));
        }
    }
    return image;
}
