#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class AssetSource;
struct Texture;

/// Horizontal alignment of text inside its box.
enum class TextAlign { Left, Center, Right };

/// The words of a text item: the font, lines already broken, each with its left x inside the
/// item's box (whose size is the item's `size`).
struct DrawText {
    /// The font: its entry in the asset source it is read from.
    std::string fontPath;
    const AssetSource* fontSource = nullptr;
    float fontSize = 0;
    std::vector<std::string> lines;
    std::vector<float> lineX;
    float lineHeight = 0;
    float ascent = 0;
};

/// One thing to draw, back to front. `transform` maps the item's own rect
/// (0, 0, size.width, size.height) to design points of the screen. Kept small (the star
/// trail adds one a particle): a text item's words are beside it in the list.
struct DrawItem {
    enum class Kind : std::uint8_t { Picture, Text, Fill } kind = Kind::Picture;
    std::uint8_t opacity = 255;
    bool additive = false;
    /// When set, only the part inside `clip` (design points of the screen) is drawn.
    bool clipped = false;
    // Picture: the source rect is stored turned 90° clockwise in the texture, as atlases do.
    bool rotatedSource = false;
    Color3 color;
    /// Text: which of the list's texts holds the words (`DrawList::text`).
    std::uint32_t text = 0;
    Affine transform;
    Size size;
    Rect clip;

    // Picture: the part of the texture shown (pixels, origin top-left).
    const Texture* texture = nullptr;
    Rect source;
};

static_assert(std::is_trivially_copyable_v<DrawItem>, "a draw item carries no owned payload (a text's words live beside it)");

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
    void clear()
    {
        used_ = 0;
        textsUsed_ = 0;
        hidden_.clear();
    }
    /// Appends an item to fill in place; every field starts at its default.
    DrawItem& append();
    /// Appends a text item and its words to fill in place. The words keep what their slot
    /// held in an earlier frame, capacity included: assign every field.
    struct TextSlot {
        DrawItem& item;
        DrawText& text;
    };
    TextSlot appendText();
    /// Appends a finished item.
    void add(const DrawItem& item) { append() = item; }
    std::span<const DrawItem> items() const { return {items_.data(), used_}; }
    /// The words of a text item.
    const DrawText& text(const DrawItem& item) const { return texts_[item.text]; }
    /// Restricts an item already in the list to a clip rect (intersected with any it has).
    void clipItem(std::size_t index, const Rect& clip);

    /// Asks the next builds to name the pictures of the drawn scenes' nodes that are not
    /// shown (hidden, or outside a scroll window): a backend that packs a screen's small
    /// pictures together loads them with the screen's first frame, so that what it shows
    /// later (a puzzle's next pieces, the strip's further cards) shares their pages.
    void setNamesHiddenPictures(bool names) { namesHidden_ = names; }
    bool namesHiddenPictures() const { return namesHidden_; }
    void addHiddenPicture(const Texture* texture) { hidden_.push_back(texture); }
    /// The pictures named by the last build (none unless asked for).
    std::span<const Texture* const> hiddenPictures() const { return hidden_; }

private:
    std::vector<DrawItem> items_;
    std::size_t used_ = 0;
    std::vector<DrawText> texts_;
    std::size_t textsUsed_ = 0;
    bool namesHidden_ = false;
    std::vector<const Texture*> hidden_;
};

} // namespace engine
