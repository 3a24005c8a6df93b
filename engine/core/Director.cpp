#include "engine/core/Director.h"

#include <functional>

#include "engine/actions/Action.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/Transition.h"
#include "engine/render/DrawList.h"
#include "engine/trace/TraceSink.h"

namespace engine {

namespace {
// Directors made current, most recent last; a destroyed one leaves the list, so the current
// director is never a dead one (tests may run engines one inside another's lifetime).
std::vector<Director*>& liveDirectors()
{
    static std::vector<Director*> directors;
    return directors;
}
Director* gCurrent = nullptr;
}

Director::Director(Services services, std::string assetRoot, Size frameSize)
    : services_(services), resources_(std::move(assetRoot)), textures_(resources_),
      spriteFrames_(std::make_unique<SpriteFrameCache>()), frameSize_(frameSize)
{
}

Director::~Director()
{
    // Leave the scene tree with this director still current, so that nodes can reach it
    // while they go.
    gCurrent = this;
    for (Scene* scene : {running_, pending_}) {
        if (scene != nullptr) {
            leaveScene(scene);
            scene->release();
        }
    }
    running_ = pending_ = nullptr;
    AutoreleasePool::current().drain();
    retired_.clear();
    spriteFrames_.reset();
    auto& live = liveDirectors();
    std::erase(live, this);
    gCurrent = live.empty() ? nullptr : live.back();
}

Director* Director::current()
{
    return gCurrent;
}

void Director::makeCurrent()
{
    auto& live = liveDirectors();
    std::erase(live, this);
    live.push_back(this);
    gCurrent = this;
}

View* Director::createView(const std::string& name)
{
    TraceLine("view", "create").quoted(name).to(services_.trace);
    view_ = std::make_unique<View>(name, frameSize_);
    return view_.get();
}

void Director::setView(std::unique_ptr<View> view)
{
    view_ = std::move(view);
}

Size Director::visibleSize() const
{
    return view_ ? view_->visibleSize() : frameSize_;
}

Vec2 Director::visibleOrigin() const
{
    return view_ ? view_->visibleOrigin() : Vec2{};
}

std::string sceneClassName(const Scene* scene)
{
    if (const auto* transition = dynamic_cast<const TransitionScene*>(scene)) {
        scene = transition->incoming();
    }
    if (scene == nullptr) {
        return "null";
    }
    for (const Node* child : scene->children()) {
        if (child->className() != nullptr) {
            return child->className();
        }
    }
    return scene->className() != nullptr ? scene->className() : scene->kind();
}

void Director::runWithScene(Scene* scene)
{
    if (scene == nullptr || running_ != nullptr) {
        return;
    }
    TraceLine("scene", "run").word(sceneClassName(scene)).to(services_.trace);
    scene->retain();
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) {
        return;
    }
    TraceLine line("scene", "replace");
    line.word(sceneClassName(scene));
    if (const auto* transition = dynamic_cast<const TransitionScene*>(scene)) {
        line.word(transition->styleName()).number(static_cast<float>(transition->duration()));
        if (transition->style() == TransitionScene::Style::Fade) {
            line.color(transition->fadeColor());
        }
    }
    line.to(services_.trace);
    scene->retain();
    if (pending_ != nullptr) {
        pending_->release(); // two changes in one frame: the later one wins
    }
    pending_ = scene;
}

void Director::end()
{
    TraceLine("director", "end").to(services_.trace);
    endRequested_ = true;
}

void Director::stopAnimation()
{
    TraceLine("loop", "stop").to(services_.trace);
    animating_ = false;
}

void Director::startAnimation()
{
    TraceLine("loop", "start").to(services_.trace);
    animating_ = true;
}

void Director::leaveScene(Scene* scene)
{
    scene->onExit();
    scene->cleanup();
}

void Director::switchToPendingScene()
{
    Scene* next = pending_;
    pending_ = nullptr;
    if (auto* running = dynamic_cast<TransitionScene*>(running_)) {
        running->finishNow(); // a change during a transition: the transition's scene lands first
    }
    dispatcher_.cancelClaims();
    Scene* old = running_;
    running_ = next;
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        transition->begin(old); // the transition takes over the old scene and lets it go when done
    } else if (old != nullptr) {
        leaveScene(old);
    }
    if (old != nullptr) {
        old->autorelease();
    }
    running_->onEnter();
}

void Director::finishTransition(TransitionScene* transition)
{
    if (running_ != transition) {
        return;
    }
    if (Scene* outgoing = transition->outgoing()) {
        leaveScene(outgoing);
    }
    Scene* incoming = transition->incoming();
    incoming->retain();
    running_ = incoming;
    transition->onExit();
    transition->cleanup();
    transition->autorelease();
}

void Director::retireAction(std::unique_ptr<Action> action)
{
    if (action) {
        action->markStopped();
        retired_.push_back(std::move(action));
    }
}

std::vector<Node*> Director::liveNodes() const
{
    std::vector<Node*> nodes;
    std::function<void(Node*)> collect = [&](Node* node) {
        nodes.push_back(node);
        for (Node* child : node->children()) {
            collect(child);
        }
    };
    if (auto* transition = dynamic_cast<TransitionScene*>(running_)) {
        if (transition->outgoing() != nullptr) {
            collect(transition->outgoing());
        }
        collect(transition->incoming());
    } else if (running_ != nullptr) {
        collect(running_);
    }
    return nodes;
}

void Director::stepFrame(double dt)
{
    if (ended_) {
        return;
    }
    ++frame_;
    time_ += dt;

    auto* transition = dynamic_cast<TransitionScene*>(running_);
    dispatcher_.dispatch(running_, transition == nullptr);

    // Every node of the frame stays alive until the frame is over, whatever its callbacks do.
    std::vector<Node*> nodes = liveNodes();
    for (Node* node : nodes) {
        node->retain();
    }
    for (Node* node : nodes) {
        if (node->isRunning()) {
            node->stepScheduled(dt);
        }
    }
    for (Node* node : nodes) {
        if (node->isRunning()) {
            node->stepActions(dt);
        }
    }
    retired_.clear();
    if (auto* running = dynamic_cast<TransitionScene*>(running_)) {
        running->stepTransition(dt);
    }
    for (Node* node : nodes) {
        node->release();
    }

    if (pending_ != nullptr && !endRequested_) {
        switchToPendingScene();
    }
    if (endRequested_) {
        endNow();
    }
    AutoreleasePool::current().drain();
}

void Director::endNow()
{
    ended_ = true;
    for (Scene** scene : {&running_, &pending_}) {
        if (*scene != nullptr) {
            leaveScene(*scene);
            (*scene)->release();
            *scene = nullptr;
        }
    }
    dispatcher_.cancelClaims();
}

} // namespace engine
