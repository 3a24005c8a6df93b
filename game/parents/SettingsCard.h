#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"

/// The parents' settings, on a page of its own over the focus-areas screen (which is not
/// drawn meanwhile): music, sounds and "keep the child in the game", each a large row that
/// switches between on and off at a tap, shown by the switch's colour, its knob's side and
/// the word on it. The card is opened by a button in the screen's top-left corner and closed
/// by its close button or the back key; the screen is then as it was. Every choice is stored
/// at once and takes effect at once; nothing is reported to analytics.
///
/// Its words are TrueType labels, so another language needs no pictures; the card has room
/// for a fourth row (the language choice): the rows share the card's height evenly.
class SettingsCard {
public:
    enum class Row { Music, Sounds, KeepChildInGame };
    static constexpr int kRowCount = 3;
    /// Over everything on the screen, the rate-us prompt included.
    static constexpr int kCardZOrder = 12;

    explicit SettingsCard(engine::Node& host) : host_(host) {}

    /// Adds the button that opens the card, in the host's top-left corner.
    void addOpenButton(engine::Size visible, int zOrder);
    /// Builds the card over the host, showing the settings as they are now.
    void open();
    /// Removes the card; nothing happens when it is not shown.
    void close();
    bool isOpen() const { return cardMenu != nullptr; }
    /// A tap on a row: the setting flips, is stored and takes effect.
    void toggle(Row row);

    engine::Menu* openMenu = nullptr;
    engine::MenuItem* settingsItem = nullptr;
    // The card's nodes while it is shown (null otherwise).
    engine::Menu* cardMenu = nullptr;
    engine::MenuItem* settingsBackdrop = nullptr;
    std::array<engine::MenuItem*, kRowCount> rows{};
    std::array<engine::Sprite*, kRowCount> switches{};
    std::array<engine::Label*, kRowCount> states{};

private:
    void addPage(engine::Size visible);
    void addRow(Row row, engine::Vec2 centre);
    /// Where a label stands: centred on its place, or from its place on; either is made
    /// smaller to fit its width (0: any width).
    enum class Fit { Centred, OneLine };
    engine::Label* addLabel(engine::Node& parent, const std::string& name, const std::string& text, float size,
                            engine::Vec2 at, engine::Color3 colour, float width = 0, Fit fit = Fit::Centred);
    void showState(Row row);

    /// The engine of the host screen, which the card's nodes belong to.
    engine::Director& director() const { return host_.director(); }

    engine::Node& host_;
    /// What the card hid of the screen, shown again when it closes.
    std::vector<engine::Node*> hidden_;
};
