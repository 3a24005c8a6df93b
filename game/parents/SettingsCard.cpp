#include "game/parents/SettingsCard.h"

#include <string>

#include "engine/core/Director.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"

namespace {
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3 kInk{38, 50, 56};
constexpr engine::Color3 kHint{84, 98, 106};
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kHeading{29, 120, 110};

// The page's picture is 768 points high with the card, 800 x 580, in its middle; sizes and
// places on the card are in those points, scaled with the picture on smaller screens.
constexpr float kPagePoints = 768;
constexpr engine::Size kCardPoints{800, 580};
constexpr float kHeadingPoints = 100;
constexpr float kFootPoints = 24;

struct RowText {
    const char* name;
    const char* symbol;
    const char* title;
    const char* hint;
};
constexpr std::array<RowText, SettingsCard::kRowCount> kRows = {{
    {"musicRow", "0_moreSection/settings/symbol_music.png", "Music", nullptr},
    {"soundsRow", "0_moreSection/settings/symbol_sounds.png", "Sounds", "Spoken names, cheers and button sounds"},
    {"keepInGameRow", "0_moreSection/settings/symbol_keepInGame.png", "Keep the child in the game",
     "Back on the title screen no longer ends the game"},
}};

std::size_t indexOf(SettingsCard::Row row)
{
    return static_cast<std::size_t>(row);
}

bool isOn(SettingsCard::Row row)
{
    const ParentSettings& settings = GameApp::getDelegate()->settings();
    switch (row) {
    case SettingsCard::Row::Music:
        return settings.music();
    case SettingsCard::Row::Sounds:
        return settings.sounds();
    case SettingsCard::Row::KeepChildInGame:
        return settings.keepChildInGame();
    }
    return false;
}

void setOn(engine::Director& director, SettingsCard::Row row, bool on)
{
    ParentSettings& settings = GameApp::getDelegate()->settings();
    switch (row) {
    case SettingsCard::Row::Music:
        settings.setMusic(on, platform::store(director), platform::audio(director));
        break;
    case SettingsCard::Row::Sounds:
        settings.setSounds(on, platform::store(director), platform::audio(director));
        break;
    case SettingsCard::Row::KeepChildInGame:
        settings.setKeepChildInGame(on, platform::store(director));
        break;
    }
}
} // namespace

void SettingsCard::addOpenButton(engine::Size visible, int zOrder)
{
    openMenu = engine::Menu::create(director());
    openMenu->setName("settingsMenu");
    openMenu->setPosition(0, 0);
    host_.addChild(openMenu, zOrder);

    settingsItem = engine::MenuItem::create(director(), "0_moreSection/settings/bn_settings.png", "0_moreSection/settings/bn_settings.png",
                                            [this](engine::MenuItem*) {
                                                platform::playButtonSound(director());
                                                open();
                                            });
    settingsItem->setName("settingsItem");
    const engine::Size size = settingsItem->boundingBox().size;
    // Inset from the corner by half its height, as the close button is from its own corner.
    settingsItem->setPosition(size.width / 2 + size.height / 2, visible.height - size.height);
    openMenu->addItem(settingsItem);
    // The word sits right of the cog, in the pill's free part.
    const float textLeft = size.height * 0.95f;
    const float textWidth = size.width - textLeft - size.height * 0.4f;
    addLabel(*settingsItem, "settingsLabel", "Settings", size.height * 0.36f,
             {textLeft + textWidth / 2, size.height / 2}, kWhite, textWidth);
}

void SettingsCard::open()
{
    close();
    // The card takes the whole screen: what lies under it is not drawn while it shows.
    for (engine::Node* child : host_.children()) {
        if (child->isVisible()) {
            child->setVisible(false);
            hidden_.push_back(child);
        }
    }
    const engine::Size visible = director().visibleSize();
    cardMenu = engine::Menu::create(director());
    cardMenu->setName("settingsCard");
    cardMenu->setPosition(0, 0);
    host_.addChild(cardMenu, kCardZOrder);
    addPage(visible);
}

void SettingsCard::addPage(engine::Size visible)
{
    // The page takes every tap that misses the card's buttons.
    settingsBackdrop = engine::MenuItem::create(director(), "0_moreSection/settings/settings_page.png",
                                                "0_moreSection/settings/settings_page.png", {});
    settingsBackdrop->setName("settingsBackdrop");
    settingsBackdrop->setPosition(visible.width / 2, visible.height / 2);
    cardMenu->addItem(settingsBackdrop);
    const float unit = settingsBackdrop->boundingBox().size.height / kPagePoints;
    const engine::Size card{kCardPoints.width * unit, kCardPoints.height * unit};
    const float top = visible.height / 2 + card.height / 2;

    addLabel(*cardMenu, "settingsTitle", "Settings", 42 * unit, {visible.width / 2, top - 52 * unit}, kHeading);
    // The rows share the card below the heading evenly; a fourth (the language) fits there
    // with the rows' own height.
    const float bandTop = top - kHeadingPoints * unit;
    const float step = (card.height - (kHeadingPoints + kFootPoints) * unit) / static_cast<float>(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        addRow(static_cast<Row>(index), {visible.width / 2, bandTop - step * (static_cast<float>(index) + 0.5f)});
    }

    auto* closeItem = engine::MenuItem::create(director(), "0_moreSection/buttons/bn_close.png", "0_moreSection/buttons/bn_close.png",
                                               [this](engine::MenuItem*) {
                                                   platform::playButtonSound(director());
                                                   close();
                                               });
    closeItem->setName("settingsClose");
    const engine::Size close = closeItem->boundingBox().size;
    closeItem->setPosition(visible.width / 2 + card.width / 2 - close.width * 0.3f, top - close.height * 0.3f);
    cardMenu->addItem(closeItem);
}

void SettingsCard::addRow(Row row, engine::Vec2 centre)
{
    const std::size_t index = indexOf(row);
    const RowText& text = kRows[index];
    auto* item = engine::MenuItem::create(director(), "0_moreSection/settings/settings_row.png", "0_moreSection/settings/settings_row.png",
                                          [this, row](engine::MenuItem*) { toggle(row); });
    item->setName(text.name);
    item->setPosition(centre.x, centre.y);
    cardMenu->addItem(item);
    rows[index] = item;

    const engine::Size size = item->contentSize();
    auto* symbol = engine::Sprite::create(director(), text.symbol);
    symbol->setName(std::string(text.name) + "Symbol");
    symbol->setPosition(size.height * 0.55f, size.height / 2);
    item->addChild(symbol);

    auto* toggleSwitch = engine::Sprite::create(director(), "0_moreSection/settings/switch_off.png");
    toggleSwitch->setName(std::string(text.name) + "Switch");
    const engine::Size switchSize = toggleSwitch->contentSize();
    toggleSwitch->setPosition(size.width - switchSize.width / 2 - size.height * 0.2f, size.height / 2);
    item->addChild(toggleSwitch);
    switches[index] = toggleSwitch;

    // Title and hint between the symbol and the switch, left-aligned, each on one line (made
    // smaller when a language needs more room).
    const float left = size.height * 1.05f;
    const float width = size.width - left - switchSize.width - size.height * 0.35f;
    // A row without a hint has its title in the middle.
    addLabel(*item, std::string(text.name) + "Title", text.title, size.height * 0.3f,
             {left, size.height * (text.hint != nullptr ? 0.68f : 0.5f)}, kInk, width, Fit::OneLine);
    if (text.hint != nullptr) {
        addLabel(*item, std::string(text.name) + "Hint", text.hint, size.height * 0.19f, {left, size.height * 0.3f}, kHint,
                 width, Fit::OneLine);
    }
    states[index] = addLabel(*toggleSwitch, std::string(text.name) + "State", "", switchSize.height * 0.42f,
                             {switchSize.width / 2, switchSize.height / 2}, kWhite);
    showState(row);
}

engine::Label* SettingsCard::addLabel(engine::Node& parent, const std::string& name, const std::string& text, float size,
                                      engine::Vec2 at, engine::Color3 colour, float width, Fit fit)
{
    // Centred labels stand at their centre; left-aligned ones from `at.x` on.
    const bool centred = fit == Fit::Centred;
    auto* label = engine::Label::create(director(), text, kFont, size, 0, centred ? engine::TextAlign::Center : engine::TextAlign::Left,
                                        engine::Label::VerticalAlign::Center);
    label->setName(name);
    label->setTextColor(colour);
    if (!centred) {
        label->setAnchorPoint({0.0f, 0.5f});
    }
    label->setPosition(at.x, at.y);
    const float measured = label->contentSize().width;
    if (width > 0 && measured > width) {
        label->setScale(width / measured);
    }
    parent.addChild(label);
    return label;
}

// On: green, the knob right and the word on the left of the track; off: grey, the other way.
void SettingsCard::showState(Row row)
{
    const std::size_t index = indexOf(row);
    const bool on = isOn(row);
    engine::Sprite* toggleSwitch = switches[index];
    toggleSwitch->setTexture(on ? "0_moreSection/settings/switch_on.png" : "0_moreSection/settings/switch_off.png");
    const engine::Size size = toggleSwitch->contentSize();
    states[index]->setText(on ? "On" : "Off");
    states[index]->setPosition(size.width * (on ? 0.36f : 0.64f), size.height / 2);
}

void SettingsCard::toggle(Row row)
{
    setOn(director(), row, !isOn(row));
    showState(row);
    // After the change: turning the sounds on is heard, turning them off is not.
    platform::playButtonSound(director());
}

void SettingsCard::close()
{
    if (cardMenu == nullptr) {
        return;
    }
    cardMenu->removeFromParent();
    for (engine::Node* node : hidden_) {
        node->setVisible(true);
    }
    hidden_.clear();
    cardMenu = nullptr;
    settingsBackdrop = nullptr;
    rows = {};
    switches = {};
    states = {};
}
