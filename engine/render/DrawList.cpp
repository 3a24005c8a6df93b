/*
 * Hands out item and text slots from vectors that grow but never shrink; used_ and textsUsed_ mark
 * how many belong to the current frame.
 */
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
    // A reused slot still holds an earlier frame's values.
    item = DrawItem();
    return item;
}

DrawList::TextSlot DrawList::appendText()
{
    DrawItem& item = append();
    item.kind = DrawItem::Kind::Text;
    if (textsUsed_ == texts_.size()) {
        texts_.emplace_back();
    }
    // An index stays valid when texts_ grows; the references returned below may not survive the
    // next append.
    item.text = static_cast<std::uint32_t>(textsUsed_);
    return {item, texts_[textsUsed_++]};
}

void DrawList::clipItem(std::size_t index, const Rect& clip)
{
    DrawItem& item = items_.at(index);
    item.clip = item.clipped ? item.clip.intersection(clip) : clip;
    item.clipped = true;
}

} // namespace engine
