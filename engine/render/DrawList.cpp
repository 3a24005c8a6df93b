#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawItem& DrawList::append()
{
    if (used_ == items_.size()) {
        items_.emplace_back();
        return items_[used_++];
    }
    DrawItem& item = items_[used_++];
    item.kind = DrawItem::Kind::Picture;
    item.transform = Affine();
    item.size = Size();
    item.color = Color3();
    item.opacity = 255;
    item.additive = false;
    item.clipped = false;
    item.clip = Rect();
    item.texture = nullptr;
    item.source = Rect();
    item.rotatedSource = false;
    item.fontSize = 0;
    item.lineHeight = 0;
    item.ascent = 0;
    return item;
}

void DrawList::clipItem(std::size_t index, const Rect& clip)
{
    DrawItem& item = items_.at(index);
    item.clip = item.clipped ? item.clip.intersection(clip) : clip;
    item.clipped = true;
}

} // namespace engine
