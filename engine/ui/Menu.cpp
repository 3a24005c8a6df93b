#include "engine/ui/Menu.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/DrawOrder.h"
#include "engine/events/NodeListeners.h"
#include "engine/render/DrawList.h"

namespace engine {

MenuItem* MenuItem::create(Director& director, const std::string& normalImage, const std::string& selectedImage, Handler handler)
{
    MenuItem* item = make<MenuItem>(director);
    if (item == nullptr) {
        return nullptr;
    }
    TextureCache& textures = item->director().textures();
    item->normal_ = textures.get(normalImage);
    item->selectedTexture_ = textures.get(selectedImage.empty() ? normalImage : selectedImage);
    item->normalName_ = normalImage;
    item->selectedName_ = selectedImage.empty() ? normalImage : selectedImage;
    item->handler_ = std::move(handler);
    item->setContentSize(textures.pointSize(item->normal_));
    return item;
}

void MenuItem::reloadOwnPictures()
{
    TextureCache& textures = director().textures();
    normal_ = textures.get(normalName_);
    selectedTexture_ = textures.get(selectedName_);
    setContentSize(textures.pointSize(normal_));
}

bool MenuItem::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void MenuItem::activate()
{
    if (enabled_ && handler_) {
        // The handler may remove the item (or the whole screen); keep it alive until it returns.
        retain();
        Handler handler = handler_;
        handler(this);
        release();
    }
}

const std::string& MenuItem::currentImage() const
{
    return selected_ ? selectedName_ : normalName_;
}

void MenuItem::draw(DrawList& list, const Affine& world, std::uint8_t opacity) const
{
    const Texture* texture = selected_ ? selectedTexture_ : normal_;
    list.add(pictureItem(texture, texture != nullptr ? texture->size : Size{}, world, contentSize(), color(), opacity));
}

void MenuItem::describe(nlohmann::ordered_json& entry) const
{
    entry["image"] = currentImage();
    entry["enabled"] = enabled_;
    if (selected_) {
        entry["selected"] = true;
    }
}

Menu* Menu::create(Director& director)
{
    return make<Menu>(director);
}

bool Menu::init()
{
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().visibleSize());
    return Node::init();
}

void Menu::addItem(MenuItem* item)
{
    addChild(item, 0);
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

void Menu::onEnter()
{
    Node::onEnter();
    if (!listener_.isSet()) {
        listener_ = attachTouchListener(*this, true,
                                        {[this](const Touch& touch) { return touchBegan(touch); },
                                         [this](const Touch& touch) { touchMoved(touch); },
                                         [this](const Touch& touch) { touchEnded(touch); },
                                         [this](const Touch& touch) { touchCancelled(touch); }});
    }
}

void Menu::onExit()
{
    detachListener(*this, listener_);
    releasePressed();
    Node::onExit();
}

void Menu::releasePressed()
{
    // The pressed item is retained while pressed: it may be taken out of the menu meanwhile.
    if (pressed_ != nullptr) {
        pressed_->setSelected(false);
        pressed_->release();
        pressed_ = nullptr;
    }
}

MenuItem* Menu::itemAt(const Touch& touch) const
{
    // The menu's own items, as drawn: the last one seen under the finger is the one on top.
    struct ItemUnderFinger {
        const Menu& menu;
        Vec2 point;
        const MenuItem* found = nullptr;
        bool enter(const Node& node) const { return &node == &menu || node.parent() == &menu; }
        void self(const Node& node)
        {
            const auto* item = dynamic_cast<const MenuItem*>(&node);
            if (item != nullptr && item->isVisible() && item->isEnabled() && item->hitTest(point)) {
                found = item;
            }
        }
        void leave(const Node&) {}
    };
    ItemUnderFinger under{*this, touch.location};
    walkInDrawOrder(*this, under);
    // The walk shows the tree read-only; the item is one of this menu's own children.
    return const_cast<MenuItem*>(under.found);
}

bool Menu::touchBegan(const Touch& touch)
{
    if (!enabled_) {
        return false;
    }
    MenuItem* item = itemAt(touch);
    if (item == nullptr) {
        return false;
    }
    if (pressed_ != nullptr) {
        // Another finger already holds an item: this one is kept from everything beneath the
        // item it landed on, and its moves and lift are ignored.
        return true;
    }
    pressed_ = item;
    pressedTouch_ = touch.id;
    pressed_->retain();
    pressed_->setSelected(true);
    return true;
}

void Menu::touchMoved(const Touch& touch)
{
    if (touch.id != pressedTouch_) {
        return;
    }
    if (pressed_ != nullptr && pressed_->parent() != this) {
        releasePressed(); // the item was taken out of the menu while pressed
    }
    if (pressed_ != nullptr) {
        pressed_->setSelected(itemAt(touch) == pressed_);
    }
}

void Menu::touchEnded(const Touch& touch)
{
    MenuItem* pressed = pressed_;
    if (pressed == nullptr || touch.id != pressedTouch_) {
        return;
    }
    pressed->retain(); // kept past releasePressed for the handler call below
    releasePressed();
    if (pressed->parent() == this && enabled_ && itemAt(touch) == pressed) {
        pressed->activate();
    }
    pressed->release();
}

void Menu::touchCancelled(const Touch& touch)
{
    if (touch.id == pressedTouch_) {
        releasePressed();
    }
}

void Menu::describe(nlohmann::ordered_json& entry) const
{
    entry["enabled"] = enabled_;
}

} // namespace engine
