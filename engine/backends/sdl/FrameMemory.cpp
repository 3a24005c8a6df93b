/*
 * Compares a new draw list item by item with a kept copy of the last one that differed. Order
 * counts, and values are compared exactly, so the smallest change makes a frame new.
 */
#include "engine/backends/sdl/FrameMemory.h"

#include <algorithm>

namespace engine {

namespace {

bool sameTransform(const Affine& a, const Affine& b)
{
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameRect(const Rect& a, const Rect& b)
{
    return a.origin == b.origin && a.size == b.size;
}

bool sameWords(const DrawText& a, const DrawText& b)
{
    return a.fontPath == b.fontPath && a.fontSource == b.fontSource && a.fontSize == b.fontSize && a.lines == b.lines && a.lineX == b.lineX &&
           a.lineHeight == b.lineHeight && a.ascent == b.ascent;
}

} // namespace

bool sameDrawing(const DrawList& listA, const DrawItem& a, const DrawList& listB, const DrawItem& b)
{
    // These fields matter for each kind. The clip rectangle is compared only when clipping is on,
    // so a leftover one cannot force a redraw.
    if (a.kind != b.kind || !sameTransform(a.transform, b.transform) || !(a.size == b.size) || !(a.color == b.color) ||
        a.opacity != b.opacity || a.additive != b.additive || a.clipped != b.clipped ||
        (a.clipped && !sameRect(a.clip, b.clip))) {
        return false;
    }
    switch (a.kind) {
    case DrawItem::Kind::Picture:
        return a.texture == b.texture && sameRect(a.source, b.source) && a.rotatedSource == b.rotatedSource;
    case DrawItem::Kind::Text:
            // Each text is looked up through its item's own list, which is why FrameMemory keeps
            // the whole list and not just its items.
            return sameWords(listA.text(a), listB.text(b));
    case DrawItem::Kind::Fill:
        return true;
    }
    return false;
}

bool FrameMemory::unchanged(const DrawList& list)
{
    const auto& now = list.items();
    const auto& before = last_.items();
    const auto same = [&](const DrawItem& a, const DrawItem& b) { return sameDrawing(list, a, last_, b); };
    // Without known_, an empty first list would match the empty initial one. The sizes must be
    // compared before std::equal, which would otherwise run past a shorter old list.
    if (known_ && now.size() == before.size() && std::equal(now.begin(), now.end(), before.begin(), same)) {
        return true;
    }
    last_ = list;
    known_ = true;
    return false;
}

} // namespace engine
