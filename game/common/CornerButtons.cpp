#include "game/common/CornerButtons.h"

namespace {
engine::MenuItem* cornerItem(const std::string& image, const std::string& name, std::function<void()> onTap)
{
    auto* item = engine::MenuItem::create(image, image, [onTap = std::move(onTap)](engine::MenuItem*) { onTap(); });
    item->setName(name);
    return item;
}
} // namespace

CornerButtons addCornerButtons(engine::Node& layer, int zOrder, engine::Size visible, const OtherScreenButton& other,
                               std::function<void()> onPrivacy, std::function<void()> onOther,
                               std::function<void()> onClose)
{
    CornerButtons buttons;
    buttons.menu = engine::Menu::create();
    buttons.menu->setName("cornerMenu");
    buttons.menu->setPosition(0, 0);
    layer.addChild(buttons.menu, zOrder);

    buttons.privacy = cornerItem("0_moreSection/buttons/bn_privacy.png", "privacyItem", std::move(onPrivacy));
    const engine::Size privacy = buttons.privacy->boundingBox().size;
    buttons.privacy->setPosition(privacy.width / 2, privacy.height / 2);
    buttons.menu->addItem(buttons.privacy);

    buttons.other = cornerItem(other.image, other.name, std::move(onOther));
    const engine::Size right = buttons.other->boundingBox().size;
    buttons.other->setPosition(visible.width - right.width / 2, right.height / 2);
    buttons.menu->addItem(buttons.other);

    buttons.close = cornerItem("0_moreSection/buttons/bn_close.png", "closeItem", std::move(onClose));
    const engine::Size close = buttons.close->boundingBox().size;
    buttons.close->setPosition(visible.width - close.width, visible.height - close.height);
    buttons.menu->addItem(buttons.close);
    return buttons;
}

void hideCornerButtons(const CornerButtons& buttons)
{
    buttons.close->setVisible(false);
    buttons.privacy->setVisible(false);
    buttons.other->setVisible(false);
}
