/*
 * Builds one hidden menu that holds the backdrop, panel, keypad and answer slots, and runs the
 * question asked on it. build must come first, since the other steps use the nodes it creates.
 * Opening clears the last round and draws new digits; three key taps then fill gateInput, counted
 * by gateTapCount, and the third puts a delayed check on lockMenu. A right answer is handed to the
 * host, while a wrong one is reported to it before the menu shakes and hides. The timed work runs
 * as actions of lockMenu, so stopping that node's actions ends it.
 */
#include "game/common/ParentalGate.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "game/app/AnalyticsReports.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"

namespace {
constexpr int kGateZOrder = 10;
// Seconds between the third digit and its check, which leave the digit on show for a moment before
// anything moves.
constexpr double kCheckDelay = 0.2;
constexpr double kShakeStep = 0.05;
constexpr float kShakeFraction = 0.05f;
constexpr engine::Color3 kTextGrey{102, 102, 102};
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr const char* kDigitKeys[] = {"gate.digit.1", "gate.digit.2", "gate.digit.3", "gate.digit.4", "gate.digit.5",
                                       "gate.digit.6", "gate.digit.7", "gate.digit.8", "gate.digit.9"};
} // namespace

// Digit 3 reads kDigitKeys[2]; the range test comes first, so 0 or 10 gives an empty word instead
// of an index outside the table.
const char* digitWord(int digit)
{
    return digit >= 1 && digit <= 9 ? gameText(kDigitKeys[digit - 1]).c_str() : "";
}

void ParentalGate::build(engine::Size visible)
{
    // Backdrop, panel, keys and slots all become items of this menu, so one setVisible hides the
    // gate and one moveBy shakes it as a whole.
    lockMenu = engine::Menu::create(director());
    lockMenu->setName("lockMenu");
    lockMenu->setPosition(0, 0);
    host_.addChild(lockMenu, kGateZOrder);
    lockMenu->setVisible(false);

    // Items are added in order of precedence, the last one added winning a tap.
    addBackdropPanelAndClose(visible);
    // The layout needs this order too: addAnswerSlots measures digitButtons[0], and addLabels
    // hangs its labels on lockBase and on answerSlots.
    addKeypad(visible);
    addAnswerSlots(visible);
    addLabels(visible);
}

void ParentalGate::addBackdropPanelAndClose(engine::Size visible)
{
    const float w = visible.width, h = visible.height;
    lockBackdrop = engine::MenuItem::create(director(), "0_childLock/base/bg_black.png", "0_childLock/base/bg_black.png",
                                            [this](engine::MenuItem*) { bn_close_tapped(); });
    lockBackdrop->setName("lockBackdrop");
    lockBackdrop->setPosition(w / 2, h / 2);
    lockBackdrop->setScale(2.0f);
    lockMenu->addItem(lockBackdrop);

    // Added after the backdrop, so it wins a tap where the two overlap; otherwise a tap that just
    // misses a key would close the gate.
    lockBase = engine::MenuItem::create(director(), "0_childLock/base/base_blue.png", "0_childLock/base/base_blue.png",
                                        [this](engine::MenuItem*) { bn_base_tapped(); });
    lockBase->setName("lockBase");
    lockBase->setPosition(w / 2, h / 2);
    lockMenu->addItem(lockBase);
    const engine::Size panel = lockBase->contentSize();

    lockClose = engine::MenuItem::create(director(), "0_childLock/bn_close/bn_close_0.png", "0_childLock/bn_close/bn_close_1.png",
                                         [this](engine::MenuItem*) { bn_close_tapped(); });
    lockClose->setName("lockClose");
    const engine::Size close = lockClose->contentSize();
    // The centre lies just inside the panel's top right corner. A close picture of 100 x 75 sits
    // 12 to the left of the corner and 10 below it.
    lockClose->setPosition(w / 2 + panel.width / 2 - 0.12f * close.width, h / 2 + panel.height / 2 - close.height / 7.5f);
    lockMenu->addItem(lockClose);
}

void ParentalGate::addKeypad(engine::Size visible)
{
    const float w = visible.width, h = visible.height;
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string normal = engine::formatted("0_childLock/bn_blue/bn_blue_%d_0.png", digit);
        const std::string selected = engine::formatted("0_childLock/bn_blue/bn_blue_%d_1.png", digit);
        auto* button = engine::MenuItem::create(director(), normal, selected, [this](engine::MenuItem* item) { bn_x_tapped(item); });
        // bn_x_tapped reads the digit back from this tag, as the nine buttons share one callback.
        button->setTag(digit);
        button->setName("digitButtons." + std::to_string(digit));
        digitButtons[static_cast<std::size_t>(digit - 1)] = button;
    }
    const engine::Size key = digitButtons[0]->contentSize();
    const float columns[3] = {w / 2 - 1.3f * key.width, w / 2, w / 2 + 1.3f * key.width};
    // Rows are 1.3 key heights apart. With keys 100 high they lie 20, 150 and 280 below the middle
    // of the screen.
    const float rows[3] = {h / 2 - 0.2f * key.height, h / 2 - 1.5f * key.height, h / 2 - 1.5f * key.height - 1.3f * key.height};
    for (int index = 0; index < 9; ++index) {
        engine::MenuItem* button = digitButtons[static_cast<std::size_t>(index)];
        // Digit 6 has index 5, so it takes column 2 and row 1: the keys read 1 2 3 from the top
        // row down.
        button->setPosition(columns[index % 3], rows[index / 3]);
        lockMenu->addItem(button);
    }
}

void ParentalGate::addAnswerSlots(engine::Size visible)
{
    const float w = visible.width, h = visible.height;
    const engine::Size key = digitButtons[0]->contentSize();
    // The same columns as in addKeypad, so each slot stands straight above a column of keys;
    // change the two together.
    const float columns[3] = {w / 2 - 1.3f * key.width, w / 2, w / 2 + 1.3f * key.width};
    for (std::size_t k = 0; k < 3; ++k) {
        auto* slot = engine::MenuItem::create(director(), "0_childLock/bn_blue/bn_blue_0.png", "0_childLock/bn_blue/bn_blue_0.png", nullptr);
        slot->setName("answerSlots." + std::to_string(k + 1));
        // A slot is a frame for its digit and not a button: it has no callback and stays disabled.
        slot->setEnabled(false);
        slot->setPosition(columns[k], h / 2 + 0.9f * key.height);
        lockMenu->addItem(slot);
        answerSlots[k] = slot;
    }
}

void ParentalGate::addLabels(engine::Size visible)
{
    // Font sizes are given for a screen 1920 wide. At a width of 960 the scale is 0.5, and the
    // prompt's 55 becomes 27.5.
    const float scale = visible.width / 1920.0f;
    const engine::Size panel = lockBase->contentSize();
    promptLabel = engine::Label::create(director(), "ONE, TWO, THREE", kFont, scale * 55, 0, engine::TextAlign::Center);
    promptLabel->setName("promptLabel");
    promptLabel->setTextColor(kTextGrey);
    // As a child of the panel the prompt is placed in the panel's own coordinates and moves with
    // it in the shake. Its first text is replaced when the gate opens.
    lockBase->addChild(promptLabel);
    promptLabel->setPosition(panel.width / 2, 0.74f * panel.height);

    for (std::size_t k = 0; k < 3; ++k) {
        const engine::Size slot = answerSlots[k]->contentSize();
        auto* label = engine::Label::create(director(), "0", kFont, scale * 80, slot.width, engine::TextAlign::Center);
        label->setName("inputLabels." + std::to_string(k + 1));
        label->setTextColor(kTextGrey);
        answerSlots[k]->addChild(label);
        label->setPosition(slot.width / 2, slot.height / 2);
        inputLabels[k] = label;
    }
}

void ParentalGate::drawDigits()
{
    // Each draw takes a fresh random number; a repeat of an earlier digit is drawn again.
    for (int k = 0; k < 3; ++k) {
        bool repeated = true;
        while (repeated) {
            // The remainder 0..8 plus 1 gives 1..9; a random 26 gives 8 + 1 = 9. At most two
            // digits are already taken, so seven of the nine values can still end the loop.
            gateDigits[k] = static_cast<std::int32_t>(platform::random32(director()) % 9 + 1);
            repeated = false;
            for (int earlier = 0; earlier < k; ++earlier) {
                repeated = repeated || gateDigits[earlier] == gateDigits[k];
            }
        }
    }
}

void ParentalGate::fn_showLockScreen()
{
    lockMenu->stopAllActions();
    // moveBy is relative, so a shake stopped halfway would leave the menu off its place. The
    // actions are stopped first, or they could move it again.
    lockMenu->setPosition(0, 0);
    lockMenu->setVisible(true);
    gateTapCount = 0;
    for (std::int32_t& digit : gateInput) {
        digit = 0;
    }
    drawDigits();
    for (int k = 0; k < 3; ++k) {
        // The words are kept as strings of their own, and the prompt is put together from them
        // below.
        digitWords[k] = digitWord(gateDigits[k]);
    }
    for (engine::Label* label : inputLabels) {
        label->setText("");
    }
    promptLabel->setText(engine::formatted("%s, %s, %s", digitWords[0].c_str(), digitWords[1].c_str(), digitWords[2].c_str()));
}

void ParentalGate::fn_hideLockScreen()
{
    // What the gate still had to do ends with it: an answer check pending from a third digit
    // must not act on a closed gate, nor on the fresh digits of the next opening.
    lockMenu->stopAllActions();
    lockMenu->setVisible(false);
}

void ParentalGate::bn_x_tapped(engine::MenuItem* item)
{
    ++gateTapCount;
    if (gateTapCount > 3) {
        return; // the answer on show stays until the gate opens again
    }
    if (behaviour_.onDigitTap) {
        behaviour_.onDigitTap(gateTapCount);
    }
    // Taps count from 1 and the arrays from 0, so the first tap fills gateInput[0]. The guard
    // above keeps k within 0..2.
    const auto k = static_cast<std::size_t>(gateTapCount - 1);
    gateInput[k] = item->tag();
    inputLabels[k]->setText(engine::formatted("%d", item->tag()));
    if (gateTapCount == 3) {
        // The check is an action of lockMenu so that closing or reopening the gate cancels it
        // through stopAllActions.
        lockMenu->runAction(engine::seq(engine::delay(kCheckDelay), engine::call([this] { fn_checkInput(); })));
    }
}

void ParentalGate::bn_close_tapped()
{
    reportEvent(director(), "MAIN MENU", "button tap", behaviour_.closeLabel);
    fn_hideLockScreen();
}

bool ParentalGate::answerIsCorrect() const
{
    return gateInput[0] == gateDigits[0] && gateInput[1] == gateDigits[1] && gateInput[2] == gateDigits[2];
}

void ParentalGate::fn_checkInput()
{
    // A right answer does not hide the gate here; what follows is left to the host's callback.
    if (answerIsCorrect()) {
        if (behaviour_.onCorrect) {
            behaviour_.onCorrect(); // may take the whole host away: nothing of the gate is used after
        }
        return;
    }
    if (behaviour_.onWrong) {
        behaviour_.onWrong();
    }
    // gateTapCount is not reset here, so keys tapped during the shake are still ignored.
    shakeThenHide();
}

void ParentalGate::shakeThenHide()
{
    // Five hundredths of the panel's width: a panel 1000 wide swings 50 to either side.
    const float shake = kShakeFraction * lockBase->boundingBox().size.width;
    std::vector<std::unique_ptr<engine::Action>> steps;
    // The four moves add up to zero: the menu goes to +50, 0, -50 and back to 0 in 0.2 seconds. A
    // changed step needs its opposite, or the menu ends off its place.
    steps.push_back(engine::moveBy(kShakeStep, {shake, 0}));
    steps.push_back(engine::moveBy(kShakeStep, {-shake, 0}));
    steps.push_back(engine::moveBy(kShakeStep, {-shake, 0}));
    steps.push_back(engine::moveBy(kShakeStep, {shake, 0}));
    if (behaviour_.hideDelayAfterShake > 0) {
        steps.push_back(engine::delay(behaviour_.hideDelayAfterShake));
    }
    // Hiding has to be the last step, since fn_hideLockScreen stops the actions of lockMenu, and
    // this sequence is one of them.
    steps.push_back(engine::call([this] { fn_hideLockScreen(); }));
    lockMenu->runAction(engine::sequence(std::move(steps)));
}
