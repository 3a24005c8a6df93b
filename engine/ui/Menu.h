#pragma once

#include "engine/core/ListenerHandle.h"

#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace engine {

struct Texture;
struct Touch;

/// An item of a menu showing a picture: the normal image, and the selected image while a
/// finger is down on it. Its handler runs on a completed tap. A disabled item takes no tap.
class MenuItem : public Node {
public:
    using Node::Node;
    using Handler = std::function<void(MenuItem*)>;

    /// An item from two pictures by asset name and a handler (which may be empty).
    static MenuItem* create(Director& director, const std::string& normalImage, const std::string& selectedImage, Handler handler);

    bool init() override;
    const char* kind() const override { return "MenuItem"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    /// Runs the handler, as a completed tap does.
    void activate();
    /// The asset name of the picture shown now.
    const std::string& currentImage() const;

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const override;
    void describe(nlohmann::ordered_json& entry) const override;
    void reloadOwnPictures() override;

private:
    const Texture* normal_ = nullptr;
    const Texture* selectedTexture_ = nullptr;
    std::string normalName_;
    std::string selectedName_;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// A full-screen container of menu items. It claims a touch only when a visible, enabled
/// item is under the finger (the last added wins), swallows it, and activates that item
/// when the finger is lifted over it. It follows one finger at a time: while one holds an
/// item, another finger that lands on an item is claimed and swallowed too, and does
/// nothing, so it never reaches what lies beneath the menu.
class Menu : public Node {
public:
    using Node::Node;
    static Menu* create(Director& director);

    bool init() override;
    const char* kind() const override { return "Menu"; }

    /// Adds an item (z-order 0).
    void addItem(MenuItem* item);
    /// A disabled menu takes no touch at all.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;
    void describe(nlohmann::ordered_json& entry) const override;

private:
    MenuItem* itemAt(const Touch& touch) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void releasePressed();

    bool enabled_ = true;
    MenuItem* pressed_ = nullptr;
    int pressedTouch_ = 0;
    ListenerHandle listener_;
};

} // namespace engine
