#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"

/// The parents' settings, on a page of its own over the focus-areas screen (which is not
/// drawn meanwhile): music, sounds, "keep the child in the game" and "show the word", each a
/// large row that switches between on and off at a tap, shown by the switch's colour, its
/// knob's side and the word on it; and the language, a row with the language's own name that
/// opens the list of the game's languages, each by its own name, in place of the rows. A
/// language chosen there is brought in first where the game's files come later (the button
/// wobbles meanwhile), then the card shows again in it; the back key on the list shows the
/// rows again. The card is opened by a button in the screen's top-left corner and closed by
/// its close button or the back key; the screen is then as it was. Every choice is stored at once and takes effect at once; nothing is
/// reported to analytics.
///
/// Its words are TrueType labels in the language in use, so another language needs no
/// pictures; the rows share the card's height evenly.
class SettingsCard {
public:
    /// The rows with a switch.
    enum class Row { Music, Sounds, KeepChildInGame, ShowWord };
    static constexpr int kRowCount = 4;
    static constexpr int kLanguageCount = 10;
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
    /// The list of languages in place of the rows (the language row's tap).
    void openLanguageList();
    /// The rows again in place of the list (the back key on the list).
    void closeLanguageList();
    /// A language of the list: once its files are in, it is stored and used, and the card
    /// shows again in it.
    void chooseLanguage(const std::string& code);
    bool languageListShown() const { return languageChoices[0] != nullptr; } // English is always listed

    engine::Menu* openMenu = nullptr;
    engine::MenuItem* settingsItem = nullptr;
    // The card's nodes while it is shown (null otherwise).
    engine::Menu* cardMenu = nullptr;
    engine::MenuItem* settingsBackdrop = nullptr;
    std::array<engine::MenuItem*, kRowCount> rows{};
    std::array<engine::Sprite*, kRowCount> switches{};
    std::array<engine::Label*, kRowCount> states{};
    engine::MenuItem* languageRow = nullptr;
    engine::Label* languageName = nullptr;
    // The list's buttons while it is shown (null otherwise), in the order of `languages::kCodes`.
    std::array<engine::MenuItem*, kLanguageCount> languageChoices{};

private:
    void buildCard();
    void removeCard();
    void addPage(engine::Size visible);
    void addRow(Row row, engine::Vec2 centre, float scale);
    void addLanguageRow(engine::Vec2 centre, float scale);
    /// Lays out the symbol, the title and the hint of a row; returns the width left of the
    /// right-hand part (`rightWidth` wide).
    void addRowText(engine::MenuItem& item, const std::string& name, const char* symbol, const std::string& title,
                    const std::string* hint, float rightWidth);
    /// Where a label stands: centred on its place, or from its place on; either is made
    /// smaller to fit its width (0: any width).
    enum class Fit { Centred, OneLine };
    engine::Label* addLabel(engine::Node& parent, const std::string& name, const std::string& text, float size,
                            engine::Vec2 at, engine::Color3 colour, float width = 0, Fit fit = Fit::Centred);
    void showState(Row row);
    /// The size in points a picture takes on the card.
    engine::Size pictureSize(const std::string& file) const;

    /// The engine of the host screen, which the card's nodes belong to.
    engine::Director& director() const { return host_.director(); }

    engine::Node& host_;
    /// What the card hid of the screen, shown again when it closes.
    std::vector<engine::Node*> hidden_;
    /// The open button's word, and the card's heading (the list's while it shows).
    engine::Label* openLabel_ = nullptr;
    float openLabelWidth_ = 0;
    engine::Label* titleLabel_ = nullptr;
    /// The rows' band on the card: its top, its height and its centre's x.
    float bandTop_ = 0;
    float bandHeight_ = 0;
    float centreX_ = 0;
};
