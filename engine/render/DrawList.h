#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Texture;

/// Horizontal alignment of text inside its box.
enum class TextAlign { Left, Center, Right };

/// One thing to draw, back to front. `transform` maps the item's own rect
/// (0, 0, size.width, size.height) to design points of the screen.
struct DrawItem {
    enum class Kind { Picture, Text, Fill } kind = Kind::Picture;
    Affine transform;
    Size size;
    Color3 color;
    std::uint8_t opacity = 255;
    bool additive = false;
    /// When set, only the part inside `clip` (design points of the screen) is drawn.
    bool clipped = false;
    Rect clip;

    // Picture: the part of the texture shown (pixels, origin top-left); rotated means the
    // rect is stored turned 90° clockwise in the texture, as atlases do.
    const Texture* texture = nullptr;
    Rect source;
    bool rotatedSource = false;

    // Text: lines already broken, each with its left x inside the box; the box's size is `size`.
    std::string fontPath;
    float fontSize = 0;
    std::vector<std::string> lines;
    std::vector<float> lineX;
    float lineHeight = 0;
    float ascent = 0;
};

/// A picture item showing a whole texture (or a placeholder box of `size` when there is none).
inline DrawItem pictureItem(const Texture* texture, Size textureSize, const Affine& transform, Size size, Color3 color,
                            std::uint8_t opacity)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.transform = transform;
    item.size = size;
    item.color = color;
    item.opacity = opacity;
    item.texture = texture;
    item.source = {{0, 0}, texture != nullptr ? textureSize : size};
    return item;
}

/// The frame's picture as a flat list; the renderer draws it in order. The list keeps its
/// items' memory from frame to frame, so a frame drawn like the one before allocates nothing.
class DrawList {
public:
    /// Empties the list (the items' memory stays for the next frame's).
    void clear() { used_ = 0; }
    /// Appends an item to fill in place. Every field starts at its default except the text
    /// fields (`fontPath`, `lines`, `lineX`), which keep what the slot held in an earlier
    /// frame, capacity included: a text item assigns all three, other kinds ignore them.
    DrawItem& append();
    /// Appends a finished item.
    void add(DrawItem item) { append() = std::move(item); }
    std::span<const DrawItem> items() const { return {items_.data(), used_}; }
    /// Restricts an item already in the list to a clip rect (intersected with any it has).
    void clipItem(std::size_t index, const Rect& clip);

private:
    std::vector<DrawItem> items_;
    std::size_t used_ = 0;
};

} // namespace engine
