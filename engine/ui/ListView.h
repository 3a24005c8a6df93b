#pragma once

#include "engine/core/ListenerHandle.h"

#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace engine {

class ListView;
class MenuItem;

/// What a list shows: how many rows, how big each is, and the row node for an index. Rows are
/// asked for anew whenever the list loads them; the list owns the nodes it is given.
class ListViewDataSource {
public:
    virtual ~ListViewDataSource() = default;
    /// The number of rows.
    virtual int numberOfRows(ListView& list) = 0;
    /// The size of the row at an index.
    virtual Size rowSize(ListView& list, int index) = 0;
    /// A new row node for an index (autoreleased); null leaves an empty slot.
    virtual Node* rowAt(ListView& list, int index) = 0;
};

/// What a list tells about its rows.
class ListViewDelegate {
public:
    virtual ~ListViewDelegate() = default;
    /// A tap landed on a row and no item of the row took it.
    virtual void rowTouched(ListView& list, Node* row, int index) = 0;
};

/// A vertical list of rows seen through a window. The node's content size is the window (the
/// view size); its position is the window's lower-left corner. Rows are stacked in the inner
/// container from the top down, row 0 at the top, each at its own size; a finger drags the
/// stack up and down, clamped to its ends.
///
/// Touches: the list claims every touch inside its window and hides it from the rows' own
/// menus. A touch that moves past the drag threshold scrolls the list; one that does not is a
/// tap, which the list gives to the row's menu item under the finger, exactly as a menu does
/// (the item shows its selected picture while pressed; it is activated when the finger lifts
/// over it). A drag never activates an item. Parts of rows outside the window take no touch:
/// a touch outside the window that lands on an item of a row is absorbed. Rows take taps
/// through menu items only; other widgets inside rows see no touches.
///
/// Rows draw, and take touches, only inside the window.
class ListView : public Node {
public:
    /// How far (in points) a finger moves before a press becomes a scroll.
    static constexpr float kDragThreshold = 8.0f;

    /// A new, empty list with a data source and a view size (autoreleased).
    static ListView* create(Director& director, ListViewDataSource* dataSource, Size viewSize);

    explicit ListView(Director& director);
    ~ListView() override;

    bool init() override;
    const char* kind() const override { return "ListView"; }

    /// The data source (not owned; it must outlive the list's use of it, as a parent does).
    void setDataSource(ListViewDataSource* dataSource) { dataSource_ = dataSource; }
    /// The data source, or null.
    ListViewDataSource* dataSource() const { return dataSource_; }
    /// The delegate (not owned), or null for none.
    void setDelegate(ListViewDelegate* delegate) { delegate_ = delegate; }
    /// The delegate, or null.
    ListViewDelegate* delegate() const { return delegate_; }

    /// Sets the window's size; the offset is clamped to the new range.
    void setViewSize(Size size);
    /// The window's size (the node's content size).
    Size viewSize() const { return contentSize(); }
    /// With touch off the list neither scrolls nor passes taps to its rows.
    void setTouchEnabled(bool enabled);
    /// Whether the list takes touches (on by default).
    bool isTouchEnabled() const { return touchEnabled_; }

    /// Throws the rows away and builds every row anew from the data source; the offset is kept,
    /// clamped to the new range.
    void reloadData();
    /// How many rows are loaded.
    int rowCount() const { return static_cast<int>(rows_.size()); }
    /// The loaded row at an index, or null.
    Node* rowAt(int index) const;
    /// The index of a loaded row, or -1.
    int indexOf(const Node* row) const;
    /// The container the rows live in. Owned by the list.
    Node* container() const { return container_; }

    /// How far the stack is scrolled up from the top: 0 shows row 0 at the top of the window.
    float scrollOffset() const { return offset_; }
    /// How far the stack can scroll: its height less the window's, never negative.
    float scrollRange() const;
    /// Scrolls to an offset, clamped to 0..range.
    void setScrollOffset(float offset);
    /// True while a finger drags the rows.
    bool isDragging() const { return dragging_; }

    /// Whether a world point lies inside the window.
    bool showsPoint(Vec2 world) const;
    /// Children draw only inside the window.
    bool clipsChildrenTo(Rect& clip) const override;

    void onEnter() override;
    void onExit() override;
    void describe(nlohmann::ordered_json& entry) const override;

private:
    void clearRows();
    void layOutRows();
    /// Rows whose slot lies wholly outside the window are neither stepped nor drawn. Only
    /// the rows near the window are looked at (found by their slots' edges), and the
    /// container is told that the rest need no visit, so a frame costs the same whatever the
    /// number of rows; after a reload or a new layout every row is marked once.
    void markRowsAgainstWindow();
    /// The rows (first, end) whose slots may reach into the window, by the slots' edges in
    /// the container's space, a row wider on each side for rounding.
    std::pair<std::size_t, std::size_t> rowsNearWindow(const Rect& window) const;
    /// Marks one row inside or outside the window by its slot, exactly.
    void markRow(std::size_t index, const Affine& toWorld, const Rect& window);
    MenuItem* itemAt(Vec2 world) const;
    int rowIndexAt(Vec2 world) const;
    void press(MenuItem* item);
    void releasePress();

    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void endTracking();

    ListViewDataSource* dataSource_ = nullptr;
    ListViewDelegate* delegate_ = nullptr;
    Node* container_ = nullptr;
    std::vector<Node*> rows_;
    std::vector<Size> rowSizes_;
    /// Each slot's lower edge in the container (row 0's is the highest), and each row's
    /// position among the container's children (an empty slot: the next row's).
    std::vector<float> slotBottoms_;
    std::vector<std::size_t> childPositions_;
    /// The rows marked inside the window may lie only in first..end; false: not known, every
    /// row is marked on the next look.
    bool marksKnown_ = false;
    std::size_t markedFirst_ = 0;
    std::size_t markedEnd_ = 0;
    float offset_ = 0;
    bool touchEnabled_ = true;

    // The touch the list follows: a press on an item, a drag, or a touch it absorbs.
    bool tracking_ = false;
    bool absorbing_ = false;
    bool dragging_ = false;
    int trackedTouch_ = 0;
    MenuItem* pressed_ = nullptr;
    ListenerHandle listener_;
};

} // namespace engine
