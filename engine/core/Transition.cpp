/*
 * Runs the change from one scene to another as a scene of its own. A factory retains the incoming
 * scene, begin() retains the outgoing one, and stepTransition() adds time and moves both until
 * finishNow() puts the incoming scene in place and reports to the director. The references are
 * dropped in the destructor, so both scenes stay valid for as long as the transition exists.
 */
#include "engine/core/Transition.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"

namespace engine {

TransitionScene* TransitionScene::fade(double duration, Scene* incoming, Color3 color)
{
    // A transition belongs to the engine of the scene it brings in.
    auto* transition = incoming != nullptr ? new (std::nothrow) TransitionScene(incoming->director()) : nullptr;
    // initTransition() can fail only before it stores the incoming scene, so deleting the object
    // here releases nothing it does not hold.
    if (transition == nullptr || !transition->initTransition(Style::Fade, duration, incoming, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionScene* TransitionScene::slideIn(Style edge, double duration, Scene* incoming)
{
    auto* transition = incoming != nullptr ? new (std::nothrow) TransitionScene(incoming->director()) : nullptr;
    if (transition == nullptr || !transition->initTransition(edge, duration, incoming, {0, 0, 0})) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initTransition(Style style, double duration, Scene* incoming, Color3 color)
{
    if (incoming == nullptr || !Scene::init()) {
        return false;
    }
    style_ = style;
    // A negative duration becomes 0, for which progress() reports 1 and the first step that counts
    // finishes the transition.
    duration_ = std::max(0.0, duration);
    color_ = color;
    incoming_ = incoming;
    incoming_->retain();
    return true;
}

TransitionScene::~TransitionScene()
{
    if (outgoing_ != nullptr) {
        outgoing_->release();
    }
    if (incoming_ != nullptr) {
        incoming_->release();
    }
}

double TransitionScene::progress() const
{
    // The test keeps a zero duration out of the division. With 0.5 s elapsed of 2 s the result is
    // 0.25; overshoot is held at 1.
    return duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
}

const char* TransitionScene::styleName() const
{
    switch (style_) {
    case Style::Fade: return "fade";
    case Style::SlideInFromBottom: return "slide-in-bottom";
    case Style::SlideInFromTop: return "slide-in-top";
    case Style::SlideInFromRight: return "slide-in-right";
    }
    return "fade";
}

void TransitionScene::begin(Scene* outgoing, std::uint64_t frame)
{
    outgoing_ = outgoing;
    if (outgoing_ != nullptr) {
        outgoing_->retain();
    }
    started_ = true;
    beganInFrame_ = frame;
    placeScenes();
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // The incoming scene is not a child, so it has to be entered by hand. It is therefore already
    // running while the transition plays.
    if (incoming_ != nullptr && !finished_) {
        incoming_->onEnter();
    }
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // A transition cut short by another scene change takes both of its scenes away.
    if (!finished_) {
        if (outgoing_ != nullptr) {
            outgoing_->onExit();
        }
        if (incoming_ != nullptr) {
            incoming_->onExit();
        }
    }
}

void TransitionScene::stepTransition(double dt, std::uint64_t frame)
{
    // The frame that began the transition does not advance it: begun in frame 10, it first moves
    // in frame 11, so the start position is kept for that frame.
    if (finished_ || frame <= beganInFrame_) {
        return;
    }
    elapsed_ += dt;
    placeScenes();
    // The small tolerance absorbs rounding in the summed steps; otherwise a sum a hair below the
    // duration would cost one more frame.
    if (elapsed_ + 1e-6 >= duration_) {
        finishNow();
    }
}

void TransitionScene::finishNow()
{
    if (finished_) {
        return;
    }
    elapsed_ = duration_;
    placeScenes();
    if (incoming_ != nullptr) {
        // A fade never positions its scenes in placeScenes(), so this line is what puts its
        // incoming scene at the corner.
        incoming_->setPosition(0, 0);
    }
    // Set before the director is called: a nested finishNow() then returns at once, and an
    // onExit() from there on leaves the incoming scene entered.
    finished_ = true;
    director().finishTransition(this);
}

void TransitionScene::placeScenes()
{
    const Size size = contentSize();
    const float p = static_cast<float>(progress());
    if (incoming_ == nullptr) {
        return;
    }
    switch (style_) {
    case Style::Fade:
        break;
    case Style::SlideInFromBottom:
        // The scenes move as one strip. With height 320 and p = 0.25 the incoming scene is at y =
        // -240 and the outgoing one at 80, so the top of one meets the bottom of the other.
        incoming_->setPosition(0, -size.height * (1 - p));
        if (outgoing_ != nullptr) outgoing_->setPosition(0, size.height * p);
        break;
    case Style::SlideInFromTop:
        incoming_->setPosition(0, size.height * (1 - p));
        if (outgoing_ != nullptr) outgoing_->setPosition(0, -size.height * p);
        break;
    case Style::SlideInFromRight:
        incoming_->setPosition(size.width * (1 - p), 0);
        if (outgoing_ != nullptr) outgoing_->setPosition(-size.width * p, 0);
        break;
    }
}

void TransitionScene::draw(DrawList&, const Affine&, std::uint8_t) const {}

void TransitionScene::describe(nlohmann::ordered_json& entry) const
{
    entry["style"] = styleName();
    // Rounded to three decimals, so a third is written as 0.333.
    entry["progress"] = std::round(progress() * 1000) / 1000;
}

} // namespace engine
