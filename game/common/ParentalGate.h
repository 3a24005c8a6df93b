#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"

/// The parental gate: a panel that spells three digits as words and asks for them to be
/// tapped in order on a keypad of nine. A wrong answer shakes the panel and closes it; the
/// digits are drawn afresh each time the gate opens. Each host (the main menu, the
/// cross-promotion popup) carries its own gate and decides what the answers do.
class ParentalGate {
public:
    /// What differs between the hosts.
    struct Behaviour {
        /// Called before a digit is stored, with the tap's number 1..3 (the popup reports it).
        std::function<void(int tapNumber)> onDigitTap;
        /// The label of the close report (category "MAIN MENU", action "button tap").
        std::string closeLabel;
        /// A correct answer.
        std::function<void()> onCorrect;
        /// A wrong answer, before the shake starts (the main menu reports it).
        std::function<void()> onWrong;
        /// How long the closed-after-shake gate waits before it hides (0: at once).
        double hideDelayAfterShake = 0;
    };

    ParentalGate(engine::Node& host, Behaviour behaviour) : host_(host), behaviour_(std::move(behaviour)) {}

    /// Builds the hidden gate in the host at z-order 10 from the visible size; once per host.
    void build(engine::Size visible);

    /// Opens the gate with three fresh, pairwise distinct digits and an empty answer. A gate
    /// opened again while the shake of its last wrong answer still runs stops the shake,
    /// back in its place, and stays open.
    void fn_showLockScreen();
    /// Hides the gate and ends what it still had to do: the answer check pending after a
    /// third digit, a shake. The digits and the answer stay until it opens again.
    void fn_hideLockScreen();
    /// A digit button (its tag is the digit).
    void bn_x_tapped(engine::MenuItem* item);
    /// The panel: swallows taps between the keys.
    void bn_base_tapped() {}
    /// The close button and the dark backdrop: reports the close and hides the gate.
    void bn_close_tapped();
    /// Compares the answer and acts on it; it runs 0.2 s after the third digit unless the
    /// gate is closed meanwhile.
    void fn_checkInput();

    /// True when the three taps match the three digits in order.
    bool answerIsCorrect() const;

    std::int32_t gateDigits[3] = {0, 0, 0};
    std::int32_t gateInput[3] = {0, 0, 0};
    std::int32_t gateTapCount = 0;
    engine::Menu* lockMenu = nullptr;
    std::array<engine::MenuItem*, 9> digitButtons{};
    engine::MenuItem* lockBase = nullptr;
    engine::MenuItem* lockClose = nullptr;
    engine::MenuItem* lockBackdrop = nullptr;
    std::array<engine::MenuItem*, 3> answerSlots{};
    engine::Label* promptLabel = nullptr;
    std::array<engine::Label*, 3> inputLabels{};
    std::string digitWords[3];

private:
    void addBackdropPanelAndClose(engine::Size visible);
    void addKeypad(engine::Size visible);
    void addAnswerSlots(engine::Size visible);
    void addLabels(engine::Size visible);
    void drawDigits();
    void shakeThenHide();

    /// The engine of the host screen, which the gate's nodes belong to.
    engine::Director& director() const { return host_.director(); }

    engine::Node& host_;
    Behaviour behaviour_;
};

/// The word of a digit 1..9 in the language in use ("one" … "nine" in English); empty outside.
const char* digitWord(int digit);
