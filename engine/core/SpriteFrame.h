#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct Texture;

/// A named part of a texture, as sprite-sheet atlases describe it: the rect in the texture
/// (pixels, origin top-left), whether it is stored turned 90° clockwise, the offset of the
/// trimmed rect from the centre of the original, and the original (untrimmed) size.
struct SpriteFrame {
    std::string name;
    const Texture* texture = nullptr;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

} // namespace engine
