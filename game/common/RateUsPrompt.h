#pragma once

#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

/// The rate-us prompt: a panel over a dark backdrop asking the parent to rate the app, with
/// the answers "RATE US", "LATER" and "NEVER". The answer is kept as the rate flag (0 not
/// answered, 1 rated, 2 later, 3 never) under the host's own key; "RATE US" also opens the
/// rate link. Each parents'-area screen carries its own prompt; the root of the prompt lives
/// in the host's `rateBackdrop` field.
///
/// When it opens: every visit to a parents'-area screen counts one more in "rateCounter",
/// which the two screens share. On the third visit the counter starts again from 0 and the
/// visited screen's prompt opens, unless that screen's flag says rated or never. So "LATER"
/// asks again three visits on, and "RATE US" or "NEVER" end the asking for that screen.
class RateUsPrompt {
public:
    /// The key of the visit counter that both screens share.
    static constexpr const char* kCounterKey = "rateCounter";
    /// The visit on which the counter opens the prompt (and starts again).
    static constexpr int kVisitsPerPrompt = 3;

    /// A prompt of `host`, keeping its flag under `flagKey` and its root in `backdrop`.
    RateUsPrompt(engine::Node& host, std::string flagKey, engine::Button*& backdrop)
        : host_(host), flagKey_(std::move(flagKey)), backdrop_(backdrop)
    {
    }

    /// The rate check, once per visit: counts the visit and opens the prompt when it is due.
    void fn_checkRateSystem();
    /// Builds the prompt over the host's screen and shows it at once (one at a time: a prompt
    /// that is showing is closed first).
    void fn_rateUsPopup();
    /// Removes the prompt with every node of it; nothing happens when none is shown.
    void fn_popupClose();

    /// The dark backdrop: logs the tap; the prompt stays.
    void bn_backdrop_tapped(engine::TouchPhase phase);
    /// "RATE US": opens the rate link if the flag reads 0, stores 1, closes.
    void bn_rate_tapped(engine::TouchPhase phase);
    /// "LATER": stores 2, closes.
    void bn_later_tapped(engine::TouchPhase phase);
    /// "NEVER": stores 3, closes.
    void bn_never_tapped(engine::TouchPhase phase);

    /// The key of this prompt's rate flag.
    const std::string& flagKey() const { return flagKey_; }
    /// True while the prompt is shown.
    bool isOpen() const { return backdrop_ != nullptr; }

    // The prompt's nodes while it is shown (null otherwise); the root is the host's field.
    engine::Button* rateBase = nullptr;
    engine::Sprite* rateHeading = nullptr;
    engine::Button* rateButton = nullptr;
    engine::Button* laterButton = nullptr;
    engine::Button* neverButton = nullptr;

private:
    int countVisit();
    bool flagAllowsPrompt();
    void addBackdropAndBase(engine::Size visible);
    engine::Button* addAnswer(const char* name, const char* normal, const char* pressed, const char* text, float y,
                              float fontSize, void (RateUsPrompt::*handler)(engine::TouchPhase));
    void storeAnswer(int flag);

    /// The engine of the host screen, which the prompt's nodes belong to.
    engine::Director& director() const { return host_.director(); }

    engine::Node& host_;
    std::string flagKey_;
    engine::Button*& backdrop_;
};
