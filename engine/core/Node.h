#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Director;
class DrawList;
struct Texture;

/// A node of the scene tree. Coordinates are design points, origin bottom-left, y up;
/// rotation is in degrees, clockwise. A parent owns (retains) its children; everyone else
/// keeps plain pointers. Removing a node is safe at any time, even from inside one of its
/// own callbacks: the node is released at the end of the frame, not on the spot.
/// A node belongs to the director it was made for, and only joins trees of that director.
class Node : public Ref {
public:
    /// A new, empty node of that director (autoreleased).
    static Node* create(Director& director);
    /// A node owned by that director's engine; kinds of node inherit this constructor.
    explicit Node(Director& director);
    ~Node() override;

    /// The engine this node belongs to.
    Director& director() const { return *director_; }

    /// Called once after construction; returns false when the node cannot be built.
    virtual bool init();

    /// The engine kind shown in a scene dump ("Node", "Sprite", "Menu", …).
    virtual const char* kind() const { return "Node"; }
    /// The game class name, for the game's own node classes; null for engine nodes.
    virtual const char* className() const { return nullptr; }

    // ---- tree ----
    /// Adds a child at the given z-order (drawn after lower z, ties in the order added).
    void addChild(Node* child, int zOrder = 0);
    /// Adds a child with a z-order and a tag.
    void addChild(Node* child, int zOrder, int tag);
    /// Detaches a child; with `cleanup` its actions, scheduled calls and listeners end too.
    void removeChild(Node* child, bool cleanup = true);
    /// Detaches this node from its parent (see removeChild).
    void removeFromParent(bool cleanup = true);
    /// Detaches every child.
    void removeAllChildren(bool cleanup = true);
    /// The first direct child with this tag, or null.
    Node* childByTag(int tag) const;
    /// The first direct child with this name, or null.
    Node* childByName(const std::string& name) const;
    /// The children in the order they were added.
    const std::vector<Node*>& children() const { return children_; }
    /// The children in drawing order: by z, ties in the order added (or re-ordered). Kept
    /// sorted as children come, go and change z, so reading it costs nothing.
    const std::vector<Node*>& childrenInDrawOrder() const { return drawOrder_; }
    Node* parent() const { return parent_; }

    // ---- properties ----
    void setPosition(Vec2 position) { position_ = position; transformChanged(); }
    void setPosition(float x, float y) { position_ = {x, y}; transformChanged(); }
    Vec2 position() const { return position_; }
    /// The anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; transformChanged(); }
    Vec2 anchorPoint() const { return anchor_; }
    /// Whether the anchor is ignored for positioning (scenes, layers and menus sit at their corner).
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; transformChanged(); }
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setContentSize(Size size) { contentSize_ = size; transformChanged(); }
    Size contentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; transformChanged(); }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; transformChanged(); }
    void setScaleX(float sx) { scaleX_ = sx; transformChanged(); }
    void setScaleY(float sy) { scaleY_ = sy; transformChanged(); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; transformChanged(); }
    float rotation() const { return rotation_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// True when this node and every ancestor are visible.
    bool isShown() const;
    /// Opacity 0..255; it multiplies down to the children.
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    void setColor(Color3 color) { color_ = color; }
    Color3 color() const { return color_; }
    /// Changes the z-order; the parent re-sorts its drawing order.
    void setLocalZOrder(int zOrder);
    int localZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // ---- geometry ----
    /// Maps this node's own coordinates into its parent's (kept until position, anchor, size,
    /// scale or rotation change).
    const Affine& nodeToParent() const;
    /// Maps this node's own coordinates into the scene's (world) coordinates.
    Affine nodeToWorld() const;
    /// Maps a world point into this node's own coordinates.
    Vec2 worldToNode(Vec2 world) const;
    /// The axis-aligned box of the transformed content rect, in the parent's coordinates.
    Rect boundingBox() const;
    /// The same box in the scene's coordinates.
    Rect worldBoundingBox() const;
    /// True when a world point falls on this node's content rect.
    bool hitTest(Vec2 world) const;

    // ---- actions and scheduling ----
    /// Starts an action on this node; it is first stepped on the next frame and ends with the node.
    Action* runAction(std::unique_ptr<Action> action);
    /// Stops every action of this node.
    void stopAllActions();
    /// How many actions run on this node.
    std::size_t runningActionCount() const;
    /// Calls `callback` once, `delay` seconds from now (measured from the next frame on).
    void scheduleOnce(std::function<void()> callback, double delay);
    /// Cancels every scheduled call of this node.
    void unscheduleAll();
    /// Ends actions, scheduled calls and event listeners of this node and its subtree.
    void cleanup();

    // ---- life cycle ----
    /// The node has joined the running scene.
    virtual void onEnter();
    /// The node has left the running scene; safe to call more than once.
    virtual void onExit();
    bool isRunning() const { return running_; }

    // ---- scroll windows ----
    /// A scrolling container marks the children it has moved out of its window: they are
    /// neither stepped nor drawn until they come back (they stay in the tree and the dump).
    void setOutsideScrollWindow(bool outside) { outsideScrollWindow_ = outside; }
    bool isOutsideScrollWindow() const { return outsideScrollWindow_; }
    /// A container whose children lie in drawing order along its scroll can name the run of
    /// them (positions in childrenInDrawOrder(), `first` up to but not including `end`) that
    /// may reach into its window, having marked every other child outside it: the frame's
    /// stepping and drawing then look at no other child, so rows far outside cost nothing.
    /// Taken only while the drawing order is the order the children came in; forgotten when
    /// a child comes, goes or changes z.
    void setChildrenInWindow(std::size_t first, std::size_t end);
    /// The run of children worth stepping and drawing, as positions in both children() and
    /// childrenInDrawOrder(): the named one, or all of them.
    std::pair<std::size_t, std::size_t> childrenInWindow() const;

    // ---- engine internals ----
    /// Appends this node's own drawing (not its children's) to the draw list.
    virtual void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const;
    /// The picture the node draws when shown (null for none), so that a backend can load
    /// the pictures of hidden nodes ahead, with the frame's own.
    virtual const Texture* picture() const { return nullptr; }
    /// Whether this node clips what its children draw to a rect (in scene coordinates), as
    /// scrolling windows do; fills `clip` when it does.
    virtual bool clipsChildrenTo(Rect& clip) const;
    /// Fills the kind-specific fields of this node's scene-dump entry.
    virtual void describe(nlohmann::ordered_json& entry) const;
    /// Nodes this one shows without holding them as children (a transition's old and new
    /// scene; null where there is none): the dump lists them before the children.
    virtual std::array<const Node*, 2> scenesShown() const { return {}; }
    /// Takes the pictures of this node and of its children again by their names, after a
    /// change of language: each becomes the language's own where it has one. Sizes follow.
    void reloadPictures();
    /// This node's own part of `reloadPictures` (nothing for a node without pictures).
    virtual void reloadOwnPictures() {}

private:
    // The director's frame phases step every node's scheduled calls and actions.
    friend class Director;
    /// Steps scheduled calls by dt (the director's scheduled-calls phase).
    void stepScheduled(double dt);
    /// Steps actions by dt (the director's actions phase).
    void stepActions(double dt);

    struct ScheduledCall {
        std::function<void()> callback;
        double delay;
        std::uint64_t addedInFrame;
        double elapsed = 0;
    };
    struct StartingAction {
        std::unique_ptr<Action> action;
        std::uint64_t addedInFrame;
    };

    void detachChild(Node* child, bool cleanup);
    void transformChanged() { transformDirty_ = true; }
    void insertInDrawOrder(Node* child);
    void eraseFromDrawOrder(Node* child);

    Vec2 position_;
    Vec2 anchor_{0, 0};
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    bool running_ = false;
    bool dying_ = false;
    bool outsideScrollWindow_ = false;
    /// Whether childrenInDrawOrder() is children(), in the same order.
    bool drawnInArrivalOrder_ = true;
    bool windowRunNamed_ = false;
    std::size_t windowRunFirst_ = 0;
    std::size_t windowRunEnd_ = 0;
    mutable bool transformDirty_ = true;
    mutable Affine toParent_;
    Director* director_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Node*> drawOrder_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<StartingAction> startingActions_;
    std::vector<ScheduledCall> scheduled_;
};

} // namespace engine
