/*
 * Counts visits in the stored settings and, when one is due, builds a panel with three answers
 * over the host's screen. fn_checkRateSystem is the way in: it counts, restarts the counter on the
 * third visit and asks the stored flag whether the prompt may open. A finished tap on an answer
 * goes through storeAnswer, which writes the flag and then closes the prompt. The root pointer
 * backdrop_ is a reference to the host's own field, and its being null or not is what tells
 * whether a prompt is open.
 */
#include "game/common/RateUsPrompt.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"
#include "game/settings/GameSettings.h"

namespace {
constexpr int kBackdropZOrder = 11;
constexpr int kBaseZOrder = 12;
constexpr int kHeadingZOrder = 0;
constexpr int kAnswerZOrder = 2;
constexpr int kLabelZOrder = 0;
constexpr float kBaseFontSize = 70;
constexpr float kDesignWidth = 1920;
// The answer's text sits right of the button's icon: 0.2 × width in, centred on the 0.74 × width after it.
constexpr float kLabelX = 0.57f;
constexpr float kLabelHeightDivisor = 2.2f;
// The gap between answer buttons, as a part of the rate button's height.
constexpr float kGapDivisor = 6;
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";

constexpr int kFlagRated = 1;
constexpr int kFlagLater = 2;
constexpr int kFlagNever = 3;
} // namespace

void RateUsPrompt::fn_checkRateSystem()
{
    if (countVisit() < kVisitsPerPrompt) {
        return;
    }
    // The counter restarts before the flag is looked at, so a due visit uses up the round even on
    // a screen where the prompt no longer opens.
    platform::store(director()).setInteger(kCounterKey, 0);
    platform::store(director()).flush();
    if (flagAllowsPrompt()) {
        fn_rateUsPopup();
    }
}

// Returns the number of this visit, 1..3, after storing it. A stored 1 gives 2; a stored 50 is
// first cut to 2 and gives 3; a stored -7 is raised to 0 and gives 1.
int RateUsPrompt::countVisit()
{
    // A stored count outside 0..kVisitsPerPrompt - 1 (a hand-edited or old store) counts as
    // the nearest end, so the next visit neither overflows nor waits for ever.
    const int visits = std::clamp(platform::store(director()).getInteger(kCounterKey), 0, kVisitsPerPrompt - 1) + 1;
    platform::store(director()).setInteger(kCounterKey, visits);
    platform::store(director()).flush();
    return visits;
}

bool RateUsPrompt::flagAllowsPrompt()
{
    const int flag = platform::store(director()).getInteger(flagKey_);
    // Just the two final answers block the prompt; 0, 2 or an unknown value lets it open.
    return flag != kFlagRated && flag != kFlagNever;
}

void RateUsPrompt::fn_rateUsPopup()
{
    // backdrop_ can hold one root. Without this close, a second prompt would overwrite the pointer
    // and leave the first on the screen with nothing to remove it by.
    fn_popupClose();
    const engine::Size visible = director().visibleSize();
    const float fontSize = visible.width / kDesignWidth * kBaseFontSize;
    // Comes before the rest, because the heading and the answers are measured against rateBase and
    // attached to it.
    addBackdropAndBase(visible);

    const engine::Size base = rateBase->boundingBox().size;
    rateHeading = engine::Sprite::create(director(), "0_moreSection/rateUs/rateus_text.png");
    rateHeading->setName("rateHeading");
    const float headingHeight = rateHeading->boundingBox().size.height;
    rateHeading->setPosition(base.width / 2, base.height - headingHeight / 2);
    rateBase->addChild(rateHeading, kHeadingZOrder);

    // The layout runs downwards from here, with y growing upwards. If the heading ends at 600 and
    // a button is 120 high, the rate button spans 600 to 480, the gap is 20 and the later button
    // starts at 460.
    const float headingBottom = rateHeading->position().y - headingHeight / 2;
    rateButton = addAnswer("rateButton", "0_moreSection/rateUs/bn_rateus_1.png", "0_moreSection/rateUs/bn_rateus_2.png",
                           gameText("rate.rate").c_str(), headingBottom, fontSize, &RateUsPrompt::bn_rate_tapped);
    const float gap = rateButton->boundingBox().size.height / kGapDivisor;
    laterButton = addAnswer("laterButton", "0_moreSection/rateUs/bn_later_1.png", "0_moreSection/rateUs/bn_later_2.png",
                            gameText("rate.later").c_str(), rateButton->boundingBox().minY() - gap, fontSize, &RateUsPrompt::bn_later_tapped);
    neverButton = addAnswer("neverButton", "0_moreSection/rateUs/bn_never_1.png", "0_moreSection/rateUs/bn_never_2.png",
                            gameText("rate.never").c_str(), laterButton->boundingBox().minY() - gap, fontSize, &RateUsPrompt::bn_never_tapped);
}

void RateUsPrompt::addBackdropAndBase(engine::Size visible)
{
    backdrop_ = engine::Button::create(director(), "0_childLock/base/bg_black.png", "0_childLock/base/bg_black.png");
    backdrop_->setName("rateBackdrop");
    backdrop_->setPosition(visible.width / 2, visible.height / 2);
    // The assignment above already filled the host's field, so isOpen is true from then on.
    host_.addChild(backdrop_, kBackdropZOrder);
    backdrop_->addTouchEventListener([this](engine::Button*, engine::TouchPhase phase) { bn_backdrop_tapped(phase); });

    // The panel is a button of its own so that taps on it stop there and never reach the backdrop.
    rateBase = engine::Button::create(director(), "0_moreSection/rateUs/rateus_base.png", "0_moreSection/rateUs/rateus_base.png");
    rateBase->setName("rateBase");
    const engine::Size backdrop = backdrop_->boundingBox().size;
    // The panel is a child of the backdrop, so this is the middle in the backdrop's coordinates,
    // and its z-order ranks it among the backdrop's children and not the host's.
    rateBase->setPosition(backdrop.width / 2, backdrop.height / 2);
    backdrop_->addChild(rateBase, kBaseZOrder);
}

// Hangs one answer with its upper edge at top, in the panel's coordinates, and returns it so that
// the caller can place the next one below it.
engine::Button* RateUsPrompt::addAnswer(const char* name, const char* normal, const char* pressed, const char* text,
                                        float top, float fontSize, void (RateUsPrompt::*handler)(engine::TouchPhase))
{
    auto* button = engine::Button::create(director(), normal, pressed);
    button->setName(name);
    const float height = button->boundingBox().size.height;
    button->setPosition(rateBase->boundingBox().size.width / 2, top - height / 2);
    rateBase->addChild(button, kAnswerZOrder);

    auto* label = engine::Label::create(director(), text, kFont, fontSize, 0, engine::TextAlign::Left, engine::Label::VerticalAlign::Top);
    label->setName(std::string(name) + "Label");
    const engine::Size content = button->contentSize();
    label->setPosition(kLabelX * content.width, content.height / kLabelHeightDivisor);
    button->addChild(label, kLabelZOrder);

    // The handler is a pointer to a member function, so one builder serves the three answers; each
    // handler sorts out the touch phases itself.
    button->addTouchEventListener([this, handler](engine::Button*, engine::TouchPhase phase) { (this->*handler)(phase); });
    return button;
}

void RateUsPrompt::fn_popupClose()
{
    if (backdrop_ == nullptr) {
        return;
    }
    // This takes the panel, heading and answers away with the root. The pointers to them are
    // cleared below so that none is left pointing at a removed node.
    backdrop_->removeFromParent(true);
    backdrop_ = nullptr;
    rateBase = nullptr;
    rateHeading = nullptr;
    rateButton = nullptr;
    laterButton = nullptr;
    neverButton = nullptr;
}

void RateUsPrompt::bn_backdrop_tapped(engine::TouchPhase phase)
{
    if (phase == engine::TouchPhase::Ended) {
        engine::log("Button clicked");
    }
}

void RateUsPrompt::bn_rate_tapped(engine::TouchPhase phase)
{
    // A touch reports several phases, and acting on Ended alone makes one tap count once.
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    engine::log("Button clicked");
    if (platform::store(director()).getInteger(flagKey_) == 0) {
        platform::openUrl(director(), settings::kRateLink);
    }
    storeAnswer(kFlagRated);
}

void RateUsPrompt::bn_later_tapped(engine::TouchPhase phase)
{
    if (phase == engine::TouchPhase::Ended) {
        engine::log("Button clicked");
        storeAnswer(kFlagLater);
    }
}

void RateUsPrompt::bn_never_tapped(engine::TouchPhase phase)
{
    if (phase == engine::TouchPhase::Ended) {
        engine::log("Button clicked");
        storeAnswer(kFlagNever);
    }
}

void RateUsPrompt::storeAnswer(int flag)
{
    // The answer is written and flushed before the prompt goes. Closing comes last because it
    // removes the very button whose tap is being handled.
    platform::store(director()).setInteger(flagKey_, flag);
    platform::store(director()).flush();
    fn_popupClose();
}
