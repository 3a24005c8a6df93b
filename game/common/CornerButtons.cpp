#include "game/common/CornerButtons.h"

#include <limits>
#include <memory>

#include "engine/core/Director.h"

namespace {
engine::MenuItem* cornerItem(engine::Director& director, const std::string& image, const std::string& name, engine::MenuItem::Handler handler)
{
    auto* item = engine::MenuItem::create(director, image, image, std::move(handler));
    item->setName(name);
    return item;
}

engine::MenuItem::Handler everyTap(std::function<void()> onTap)
{
    return [onTap = std::move(onTap)](engine::MenuItem*) { onTap(); };
}

/// A tap handler that acts on the first tap of a burst only: a tap that comes less than
/// `kPrivacyBurstSeconds` after the one before it is ignored, and the quiet time counts again
/// from it. So a parent who taps the link again while the browser comes up gets one page.
engine::MenuItem::Handler firstTapOfABurst(std::function<void()> onTap)
{
    // Shared: the menu calls a copy of the handler.
    auto lastTap = std::make_shared<double>(-std::numeric_limits<double>::infinity());
    return [lastTap, onTap = std::move(onTap)](engine::MenuItem* item) {
        const double now = item->director().totalTime();
        const bool inBurst = now - *lastTap < kPrivacyBurstSeconds;
        *lastTap = now;
        if (!inBurst) {
            onTap();
        }
    };
}
} // namespace

CornerButtons addCornerButtons(engine::Node& layer, int zOrder, engine::Size visible, const OtherScreenButton& other,
                               std::function<void()> onPrivacy, std::function<void()> onOther,
                               std::function<void()> onClose)
{
    CornerButtons buttons;
    buttons.menu = engine::Menu::create(layer.director());
    buttons.menu->setName("cornerMenu");
    buttons.menu->setPosition(0, 0);
    layer.addChild(buttons.menu, zOrder);

    buttons.privacy = cornerItem(layer.director(), "0_moreSection/buttons/bn_privacy.png", "privacyItem", firstTapOfABurst(std::move(onPrivacy)));
    const engine::Size privacy = buttons.privacy->boundingBox().size;
    buttons.privacy->setPosition(privacy.width / 2, privacy.height / 2);
    buttons.menu->addItem(buttons.privacy);

    buttons.other = cornerItem(layer.director(), other.image, other.name, everyTap(std::move(onOther)));
    const engine::Size right = buttons.other->boundingBox().size;
    buttons.other->setPosition(visible.width - right.width / 2, right.height / 2);
    buttons.menu->addItem(buttons.other);

    buttons.close = cornerItem(layer.director(), "0_moreSection/buttons/bn_close.png", "closeItem", everyTap(std::move(onClose)));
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
