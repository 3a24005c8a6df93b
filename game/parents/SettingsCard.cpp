/*
 * Shows a settings card over a host screen, with four switch rows and a language row that leads to
 * a list of languages. `open` hides the host's visible children and builds the card, and `close`
 * takes it down and shows those children again. The switches keep no value of their own: a tap
 * changes the app's settings and `showState` draws what these then hold. Choosing a language
 * changes the app's language and rebuilds the card with the host still hidden. Everything on the
 * card hangs under `cardMenu`, so removing that node removes the card, and the member pointers to
 * its parts are reset with it.
 */
#include "game/parents/SettingsCard.h"

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "game/app/GameApp.h"
#include "game/app/Languages.h"
#include "game/app/Platform.h"
#include "game/common/PackWait.h"

namespace {
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3 kInk{38, 50, 56};
constexpr engine::Color3 kHint{84, 98, 106};
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kHeading{29, 120, 110};

// The page's picture is 768 points high with the card, 800 x 580, in its middle; sizes and
// places on the card are in those points, scaled with the picture on smaller screens.
constexpr float kPagePoints = 768;
// On a page shown 384 points high the unit is 0.5, and the card measures 400 x 290.
constexpr engine::Size kCardPoints{800, 580};
// Heading and foot leave 580 - 124 = 456 card points for the rows, or 91.2 for each of five.
constexpr float kHeadingPoints = 100;
constexpr float kFootPoints = 24;

// Holds text keys, not texts: they are looked up whenever the card is built, which is how a
// rebuilt card comes out in a new language. A null `hintKey` means a row without a hint.
struct RowText {
    const char* name;
    const char* symbol;
    const char* titleKey;
    const char* hintKey;
};
// Indexed by the value of `Row`, so the entries must stand in the enum's order; otherwise a row's
// title would not match the setting it switches.
constexpr std::array<RowText, SettingsCard::kRowCount> kRows = {{
    {"musicRow", "0_moreSection/settings/symbol_music.png", "settings.music", nullptr},
    {"soundsRow", "0_moreSection/settings/symbol_sounds.png", "settings.sounds", "settings.soundsHint"},
    {"keepInGameRow", "0_moreSection/settings/symbol_keepInGame.png", "settings.keepInGame", "settings.keepInGameHint"},
    {"showWordRow", "0_moreSection/settings/symbol_showWord.png", "settings.showWord", "settings.showWordHint"},
}};
// The switch rows, then the language's.
constexpr int kBandRows = SettingsCard::kRowCount + 1;
// The list is measured by this picture alone, so the chosen one needs the same size for its scale
// and label to fit.
constexpr const char* kChoicePicture = "0_moreSection/settings/language_choice.png";
constexpr const char* kChosenPicture = "0_moreSection/settings/language_chosen.png";

std::size_t indexOf(SettingsCard::Row row)
{
    return static_cast<std::size_t>(row);
}

// Reads the settings afresh on each call, so the card cannot show a stale copy. The final `false`
// answers a value outside the enum.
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
    case SettingsCard::Row::ShowWord:
        return settings.showWord();
    }
    return false;
}

// Shows a text in a label, made smaller when it is wider than `width` (0: any width).
void fitText(engine::Label& label, const std::string& text, float width)
{
    // Back to full size first, as the label may still be shrunk for an earlier text.
    label.setScale(1.0f);
    label.setText(text);
    const float measured = label.contentSize().width;
    if (width > 0 && measured > width) {
        // A text 300 points wide in a space of 200 is scaled to two thirds; one that fits keeps
        // its full size.
        label.setScale(width / measured);
    }
}

// Music and sounds are also handed the audio, the other two just the store. A new `Row` needs a
// case here and in `isOn`: without one here, its tap would change nothing.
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
    case SettingsCard::Row::ShowWord:
        settings.setShowWord(on, platform::store(director));
        break;
    }
}
} // namespace

// Gives a picture's size in points without making a sprite; the layout needs it before the items
// exist.
engine::Size SettingsCard::pictureSize(const std::string& file) const
{
    engine::TextureCache& textures = director().textures();
    return textures.pointSize(textures.get(file));
}

// The button belongs to the host, not to the card: it is made once, is hidden with the host's
// other children by `open` and comes back with `close`.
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
    // In a pill of 200 x 80 the word starts at 76 and has 200 - 76 - 32 = 92 points.
    const float textWidth = size.width - textLeft - size.height * 0.4f;
    // Kept for `chooseLanguage`, which fits the new language's word into the same space.
    openLabelWidth_ = textWidth;
    openLabel_ = addLabel(*settingsItem, "settingsLabel", gameText("settings.title"), size.height * 0.36f,
                          {textLeft + textWidth / 2, size.height / 2}, kWhite, textWidth);
}

void SettingsCard::open()
{
    // Takes down a card that is already open, so the loop below meets the host's own children and
    // starts with an empty `hidden_`.
    close();
    // The card takes the whole screen: what lies under it is not drawn while it shows.
    for (engine::Node* child : host_.children()) {
        // Notes just the children it hides itself, so one that was already invisible stays so
        // after `close`.
        if (child->isVisible()) {
            child->setVisible(false);
            hidden_.push_back(child);
        }
    }
    // Built after the loop, or the card would be hidden along with the rest.
    buildCard();
}

// Kept apart from `open` so that `chooseLanguage` can build a new card without touching `hidden_`.
void SettingsCard::buildCard()
{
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
    // Taken from the picture as shown, so the card's measures follow its real size on this screen.
    const float unit = settingsBackdrop->boundingBox().size.height / kPagePoints;
    const engine::Size card{kCardPoints.width * unit, kCardPoints.height * unit};
    const float top = visible.height / 2 + card.height / 2;

    titleLabel_ = addLabel(*cardMenu, "settingsTitle", gameText("settings.title"), 42 * unit, {visible.width / 2, top - 52 * unit}, kHeading);
    // The rows share the card below the heading evenly, each made smaller when the share is
    // less than its own height.
    bandTop_ = top - kHeadingPoints * unit;
    // These three members outlive this call because `openLanguageList` lays its choices out in the
    // same band.
    bandHeight_ = card.height - (kHeadingPoints + kFootPoints) * unit;
    centreX_ = visible.width / 2;
    const float step = bandHeight_ / static_cast<float>(kBandRows);
    const float rowHeight = pictureSize("0_moreSection/settings/settings_row.png").height;
    // With a step of 91.2, a row 100 points high is scaled to about 0.84, which leaves 8% of the
    // step as a gap. Rows are not enlarged, and a height of zero keeps scale 1 instead of dividing
    // by it.
    const float scale = rowHeight > 0 ? std::min(1.0f, step * 0.92f / rowHeight) : 1.0f;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Half a step puts each row in the middle of its share: with a step of 91.2, row 0 is
        // centred 45.6 below the band's top and row 1 at 136.8.
        addRow(static_cast<Row>(index), {centreX_, bandTop_ - step * (static_cast<float>(index) + 0.5f)}, scale);
    }
    // The last share of the band, 4.5 steps down.
    addLanguageRow({centreX_, bandTop_ - step * (static_cast<float>(kBandRows) - 0.5f)}, scale);

    auto* closeItem = engine::MenuItem::create(director(), "0_moreSection/buttons/bn_close.png", "0_moreSection/buttons/bn_close.png",
                                               [this](engine::MenuItem*) {
                                                   platform::playButtonSound(director());
                                                   close();
                                               });
    closeItem->setName("settingsClose");
    const engine::Size close = closeItem->boundingBox().size;
    // Slightly inside the card's upper right corner, so the button overlaps the edge.
    closeItem->setPosition(visible.width / 2 + card.width / 2 - close.width * 0.3f, top - close.height * 0.3f);
    cardMenu->addItem(closeItem);
}

void SettingsCard::addRow(Row row, engine::Vec2 centre, float scale)
{
    const std::size_t index = indexOf(row);
    const RowText& text = kRows[index];
    auto* item = engine::MenuItem::create(director(), "0_moreSection/settings/settings_row.png", "0_moreSection/settings/settings_row.png",
                                          [this, row](engine::MenuItem*) { toggle(row); });
    item->setName(text.name);
    item->setPosition(centre.x, centre.y);
    item->setScale(scale);
    cardMenu->addItem(item);
    // The row, its switch and its state label share one index, and `showState` needs the last two
    // set before it runs.
    rows[index] = item;

    // The unscaled size, because the children below are placed in the row's own coordinates and
    // shrink with it.
    const engine::Size size = item->contentSize();
    auto* toggleSwitch = engine::Sprite::create(director(), "0_moreSection/settings/switch_off.png");
    toggleSwitch->setName(std::string(text.name) + "Switch");
    const engine::Size switchSize = toggleSwitch->contentSize();
    // In a row of 700 x 100 points, a switch 120 wide is centred at 620, with 20 points to its
    // right.
    toggleSwitch->setPosition(size.width - switchSize.width / 2 - size.height * 0.2f, size.height / 2);
    item->addChild(toggleSwitch);
    switches[index] = toggleSwitch;

    // Null tells `addRowText` to leave the hint out and centre the title.
    const std::string* hint = text.hintKey != nullptr ? &gameText(text.hintKey) : nullptr;
    addRowText(*item, text.name, text.symbol, gameText(text.titleKey), hint, switchSize.width);
    // Made empty; `showState` fills in the word and moves it to its side.
    states[index] = addLabel(*toggleSwitch, std::string(text.name) + "State", "", switchSize.height * 0.42f,
                             {switchSize.width / 2, switchSize.height / 2}, kWhite);
    showState(row);
}

// The language's row shows its own name where the other rows have their switch.
void SettingsCard::addLanguageRow(engine::Vec2 centre, float scale)
{
    languageRow = engine::MenuItem::create(director(), "0_moreSection/settings/settings_row.png", "0_moreSection/settings/settings_row.png",
                                           [this](engine::MenuItem*) {
                                               platform::playButtonSound(director());
                                               openLanguageList();
                                           });
    languageRow->setName("languageRow");
    languageRow->setPosition(centre.x, centre.y);
    languageRow->setScale(scale);
    cardMenu->addItem(languageRow);
    const engine::Size size = languageRow->contentSize();
    // Reserved for the name as a switch's width is in the other rows: a row 700 points wide gives
    // it 238, and a longer name is shrunk to fit.
    const float nameWidth = size.width * 0.34f;
    addRowText(*languageRow, "languageRow", "0_moreSection/settings/symbol_language.png", gameText("settings.language"), nullptr,
               nameWidth);
    languageName = addLabel(*languageRow, "languageRowName", gameText("language.name"), size.height * 0.3f,
                            {size.width - size.height * 0.25f - nameWidth / 2, size.height / 2}, kHeading, nameWidth);
}

// `rightWidth` is the space the caller keeps at the right end for a switch or a name; title and
// hint share what lies between that and the symbol.
void SettingsCard::addRowText(engine::MenuItem& item, const std::string& name, const char* symbolFile, const std::string& title,
                              const std::string* hint, float rightWidth)
{
    const engine::Size size = item.contentSize();
    auto* symbol = engine::Sprite::create(director(), symbolFile);
    symbol->setName(name + "Symbol");
    symbol->setPosition(size.height * 0.55f, size.height / 2);
    item.addChild(symbol);
    // Title and hint between the symbol and the right-hand part, left-aligned, each on one
    // line (made smaller when a language needs more room).
    const float left = size.height * 1.05f;
    // A row of 700 x 100 points with a switch 120 wide leaves 700 - 105 - 120 - 35 = 440 for the
    // text.
    const float width = size.width - left - rightWidth - size.height * 0.35f;
    // A row without a hint has its title in the middle.
    addLabel(item, name + "Title", title, size.height * 0.3f, {left, size.height * (hint != nullptr ? 0.68f : 0.5f)}, kInk, width,
             Fit::OneLine);
    if (hint != nullptr) {
        addLabel(item, name + "Hint", *hint, size.height * 0.19f, {left, size.height * 0.3f}, kHint, width, Fit::OneLine);
    }
}

// Puts the languages where the rows were, on the same card. The rows are hidden, not removed, so
// `closeLanguageList` can bring them back as they were.
void SettingsCard::openLanguageList()
{
    for (engine::MenuItem* row : rows) {
        row->setVisible(false);
    }
    languageRow->setVisible(false);
    titleLabel_->setText(gameText("settings.language"));
    const engine::Size choice = pictureSize(kChoicePicture);
    // Two columns of equal length, which needs an even count: with 13 languages the last would
    // land on the first place of the right column.
    constexpr int kPerColumn = kLanguageCount / 2;
    const float step = bandHeight_ / static_cast<float>(kPerColumn);
    // Fitted as the rows are, but to 88% of the step.
    const float scale = choice.height > 0 ? std::min(1.0f, step * 0.88f / choice.height) : 1.0f;
    // Column centres stand 0.55 of a choice's width either side of the middle, so a tenth of that
    // width stays free between them.
    const float columnGap = choice.width * scale * 0.55f;
    const std::string& inUse = GameApp::getDelegate()->language().code();
    const engine::Resources& resources = director().resources();
    // Only the languages whose files are there; each keeps its place in the list.
    for (std::size_t index = 0; index < languages::kCodes.size(); ++index) {
        const std::string code = languages::kCodes[index];
        const std::string name = GameLanguage::ownName(code, resources);
        if (name.empty()) {
            // The skipped entry stays null in `languageChoices`, which is why the other methods
            // test for null.
            continue;
        }
        const char* picture = code == inUse ? kChosenPicture : kChoicePicture;
        // The code is copied into the handler, as the loop's own string is gone by the time of a
        // tap.
        auto* item = engine::MenuItem::create(director(), picture, picture, [this, code](engine::MenuItem*) {
            platform::playButtonSound(director());
            chooseLanguage(code);
        });
        item->setName("languageChoices." + code);
        // With 12 languages, indexes 0 to 5 fill the left column from the top and 6 to 11 the
        // right one; index 7 is second on the right.
        const float column = index < static_cast<std::size_t>(kPerColumn) ? -1.0f : 1.0f;
        const auto rowIndex = static_cast<float>(index % kPerColumn);
        item->setPosition(centreX_ + column * columnGap, bandTop_ - step * (rowIndex + 0.5f));
        item->setScale(scale);
        cardMenu->addItem(item);
        addLabel(*item, "languageChoices." + code + ".name", name, choice.height * 0.4f, {choice.width / 2, choice.height / 2},
                 code == inUse ? kWhite : kInk, choice.width * 0.9f);
        languageChoices[index] = item;
    }
}

// Needs an open card, since the rows and the title are used without a test.
void SettingsCard::closeLanguageList()
{
    // By reference, so that clearing `choice` clears the array's entry and not a copy.
    for (engine::MenuItem*& choice : languageChoices) {
        if (choice != nullptr) {
            choice->removeFromParent();
            choice = nullptr;
        }
    }
    for (engine::MenuItem* row : rows) {
        row->setVisible(true);
    }
    languageRow->setVisible(true);
    titleLabel_->setText(gameText("settings.title"));
}

void SettingsCard::chooseLanguage(const std::string& code)
{
    const auto at = std::find(languages::kCodes.begin(), languages::kCodes.end(), code);
    if (at == languages::kCodes.end()) {
        return;
    }
    // `languageChoices` has the same order as `kCodes`, so the code's place there finds its
    // button.
    engine::MenuItem* chosen = languageChoices[static_cast<std::size_t>(at - languages::kCodes.begin())];
    if (chosen == nullptr) {
        return;
    }
    // The change waits in a callback handed over with the language's pack and the tapped button.
    // The callback holds its own copy of `code`, because the caller's string belongs to that
    // button's handler and the button is removed below.
    whenPackIn(*chosen, languages::packOf(code), [this, code] {
        GameApp::getDelegate()->changeLanguage(code);
        // The screen behind shows its lettered pictures in the new language when the card
        // closes; the card again, in its new language, over it.
        host_.reloadPictures();
        // Not `close`, which would show the host's children again and empty `hidden_`. The new
        // card starts on its rows, not on the list.
        removeCard();
        buildCard();
        // The opening button is not part of the card, so rebuilding does not renew its word.
        if (openLabel_ != nullptr) {
            fitText(*openLabel_, gameText("settings.title"), openLabelWidth_);
        }
    });
}

// `width` limits the text by shrinking it, not by wrapping it; 0 sets no limit.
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
        // Anchored at the middle of its left edge, so a shrunk text still starts at `at.x`.
        label->setAnchorPoint({0.0f, 0.5f});
    }
    label->setPosition(at.x, at.y);
    fitText(*label, text, width);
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
    // Read after the texture change, so the word is placed by the picture now showing: on a track
    // 120 points wide, at 43.2 for on and 76.8 for off.
    const engine::Size size = toggleSwitch->contentSize();
    states[index]->setText(gameText(on ? "settings.on" : "settings.off"));
    states[index]->setPosition(size.width * (on ? 0.36f : 0.64f), size.height / 2);
}

void SettingsCard::toggle(Row row)
{
    setOn(director(), row, !isOn(row));
    // Reads the setting back, so the switch shows what was stored, not what was asked for.
    showState(row);
    // After the change: turning the sounds on is heard, turning them off is not.
    platform::playButtonSound(director());
}

void SettingsCard::close()
{
    // Without a card there is nothing to undo, so `open` can call this every time.
    if (cardMenu == nullptr) {
        return;
    }
    removeCard();
    // `hidden_` holds plain pointers, so the host must not destroy a hidden child while the card
    // is open.
    for (engine::Node* node : hidden_) {
        node->setVisible(true);
    }
    hidden_.clear();
}

// Needs a card, as `cardMenu` is used without a test. It leaves `hidden_` alone: `close` shows the
// host again, while `chooseLanguage` keeps it hidden for the next card.
void SettingsCard::removeCard()
{
    cardMenu->removeFromParent();
    cardMenu = nullptr;
    settingsBackdrop = nullptr;
    // These nodes went with `cardMenu`; clearing the arrays keeps later calls from reaching them
    // through old pointers.
    rows = {};
    switches = {};
    states = {};
    languageRow = nullptr;
    languageName = nullptr;
    languageChoices = {};
}
