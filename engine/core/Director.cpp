/*
 * Drives the engine one frame at a time and keeps track of the scene on screen, a scene waiting to
 * follow it and the current director of the process. replaceScene and end only leave a mark;
 * stepFrame acts on it after input, scheduled calls, actions and the transition have had their
 * turn. The director holds one counted reference on running_ and one on pending_, while
 * transition_ is a second, uncounted pointer to running_ during a transition. The release pool is
 * drained last, so references deferred during the frame hold until its end.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/base/Check.h"
#include "engine/core/FontMetrics.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Transition.h"
#include "engine/render/DrawList.h"
#include "engine/services/TraceSink.h"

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

/// Makes a director the current one for the length of one of its frames, so that what its
/// callbacks make belongs to it, whichever director was current before.
class Director::FrameScope {
public:
    explicit FrameScope(Director* director) : previous_(gCurrent) { gCurrent = director; }
    ~FrameScope()
    {
        // The previous director may have been destroyed during the frame, so it comes back only if
        // still listed; with none or a dead one, gCurrent stays as it is.
        const auto& live = liveDirectors();
        gCurrent = std::find(live.begin(), live.end(), previous_) != live.end() ? previous_ : gCurrent;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Director* previous_;
};

Director::Director(Services services, std::string assetRoot, Size frameSize)
    : Director(services, std::make_shared<FolderAssetSource>(std::move(assetRoot)), frameSize)
{
}

// Members are built in the order the class declares them: resources_ has to come before
// languageAudio_, textures_ and both caches, which are built over it.
Director::Director(Services services, std::shared_ptr<const AssetSource> assets, Size frameSize)
    : services_(services), resources_(std::move(assets)), textures_(resources_),
      spriteFrames_(std::make_unique<SpriteFrameCache>(resources_, textures_)),
      fontMetrics_(std::make_unique<FontMetricsCache>(resources_.source())), frameSize_(frameSize)
{
    setServices(services);
    resources_.traceTo(&services_);
}

void Director::setServices(const Services& services)
{
    services_ = services;
    // Services read back from this director already hold the language's audio.
    if (services.audio != &languageAudio_) {
        languageAudio_.setInner(services.audio);
    }
    services_.audio = languageAudio_.inner() != nullptr ? &languageAudio_ : nullptr;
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
    transition_ = pendingTransition_ = nullptr;
    // Deferred releases have to run before the node count below, or nodes waiting in the pool
    // would be taken for leaked ones.
    pool_.drain();
    retired_.clear();
    spriteFrames_.reset();
    fontMetrics_.reset();
    TC_CHECK(nodes_ == 0, "a node outlives the director it belongs to (someone still holds a reference)");
    auto& live = liveDirectors();
    // Erased by value, since directors may be destroyed in any order; the one made current most
    // recently among the rest takes over.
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
    // Erasing first keeps each director in the list once and moves a repeated caller to the back.
    std::erase(live, this);
    live.push_back(this);
    gCurrent = this;
}

View* Director::createView(const std::string& name)
{
    TraceLine("view", "create").quoted(name).to(services_.trace);
    setView(std::make_unique<View>(name, frameSize_));
    return view_.get();
}

void Director::setView(std::unique_ptr<View> view)
{
    view_ = std::move(view);
    if (view_) {
        view_->traceTo(&services_);
    }
}

void Director::setContextAttributes(const ContextAttributes& attributes)
{
    contextAttributes_ = attributes;
    TraceLine line("view", "context");
    for (int bits : attributes) {
        line.number(bits);
    }
    line.to(services_.trace);
}

Size Director::visibleSize() const
{
    return view_ ? view_->visibleSize() : frameSize_;
}

Vec2 Director::visibleOrigin() const
{
    return view_ ? view_->visibleOrigin() : Vec2{};
}

bool Director::isNewMissingFont(const std::string& fontFile)
{
    // Only the last name is remembered: fonts A, A, B, A in turn answer true, false, true, true.
    if (lastMissingFont_ == fontFile) {
        return false;
    }
    lastMissingFont_ = fontFile;
    return true;
}

Scene* Director::activeScene() const
{
    return transition_ != nullptr ? transition_->incoming() : running_;
}

std::string sceneClassName(const Scene* scene)
{
    if (scene != nullptr) {
        scene = scene->contentScene();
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
    TC_CHECK(scene != nullptr, "runWithScene without a scene");
    TC_CHECK(running_ == nullptr, "runWithScene while a scene runs (use replaceScene)");
    // Repeats both checks as a plain guard, so that if TC_CHECK returns, a second call cannot
    // overwrite running_ and lose its reference.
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
    TC_CHECK(scene != nullptr, "replaceScene without a scene");
    TC_CHECK(scene == nullptr || scene->contentScene() == scene, "a transition handed over as a plain scene");
    if (scene == nullptr) {
        return;
    }
    TraceLine("scene", "replace").word(sceneClassName(scene)).to(services_.trace);
    setPendingScene(scene, nullptr);
}

void Director::setPendingScene(Scene* scene, TransitionScene* transition)
{
    // Retained before the earlier pending scene is released, so asking twice for the same scene
    // cannot free it in between.
    scene->retain();
    if (pending_ != nullptr) {
        pending_->release(); // two changes in one frame: the later one wins
    }
    pending_ = scene;
    pendingTransition_ = transition;
    dispatcher_.holdRemainingInput();
}

void Director::replaceScene(TransitionScene* transition)
{
    TC_CHECK(transition != nullptr, "replaceScene without a scene");
    if (transition == nullptr) {
        return;
    }
    TraceLine line("scene", "replace");
    line.word(sceneClassName(transition));
    line.word(transition->styleName()).number(static_cast<float>(transition->duration()));
    if (transition->style() == TransitionScene::Style::Fade) {
        line.color(transition->fadeColor());
    }
    line.to(services_.trace);
    setPendingScene(transition, transition);
}

void Director::end()
{
    TraceLine("director", "end").to(services_.trace);
    endRequested_ = true;
    dispatcher_.holdRemainingInput();
}

void Director::stopAnimation()
{
    TraceLine("loop", "stop").to(services_.trace);
    animating_ = false;
    // In the background a device delivers no input, and the fingers that were down are gone.
    dispatcher_.setAcceptingInput(false);
}

void Director::startAnimation()
{
    TraceLine("loop", "start").to(services_.trace);
    animating_ = true;
    dispatcher_.setAcceptingInput(true);
}

void Director::leaveScene(Scene* scene)
{
    scene->onExit();
    scene->cleanup();
}

void Director::switchToPendingScene()
{
    // Both fields are emptied before any callback runs, so a replaceScene made from onExit or
    // onEnter here is kept and takes effect at the end of the next frame.
    Scene* next = pending_;
    TransitionScene* nextTransition = pendingTransition_;
    pending_ = nullptr;
    pendingTransition_ = nullptr;
    if (transition_ != nullptr) {
        transition_->finishNow(); // a change during a transition: the transition's scene lands first
    }
    dispatcher_.cancelClaims();
    dispatcher_.releaseHeldInput();
    // Read after finishNow, because finishTransition moves running_ from the transition to its
    // incoming scene, and that scene is the one to leave or hand over.
    Scene* old = running_;
    running_ = next;
    transition_ = nextTransition;
    if (transition_ != nullptr) {
        transition_->begin(old, frame_); // the transition takes over the old scene and lets it go when done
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
    // A transition that is no longer the running scene has nothing left to hand over, so a
    // repeated call does nothing.
    if (running_ != transition) {
        return;
    }
    if (Scene* outgoing = transition->outgoing()) {
        leaveScene(outgoing);
    }
    Scene* incoming = transition->incoming();
    // The director's reference was on the transition, so the incoming scene needs its own before
    // the transition is cleaned up.
    incoming->retain();
    running_ = incoming;
    transition_ = nullptr;
    transition->onExit();
    transition->cleanup();
    // Not released at once: the transition makes this call itself, and its own method still has to
    // return.
    transition->autorelease();
}

void Director::buildDrawList(DrawList& list)
{
    if (transition_ != nullptr) {
        drawListBuilder_.build(*transition_, visibleSize(), list);
    } else {
        drawListBuilder_.build(running_, list);
    }
}

void Director::retireAction(std::unique_ptr<Action> action)
{
    if (action) {
        action->markStopped();
        retired_.push_back(std::move(action));
    }
}

void Director::collectSubtree(Node* node)
{
    // Parents are listed before their children; a child outside a scroll window is left out with
    // its whole subtree, so its scheduled calls and actions stand still for the frame.
    frameNodes_.push_back(node);
    const auto& children = node->children();
    const auto [first, end] = node->childrenInWindow();
    for (std::size_t i = first; i < end; ++i) {
        if (!children[i]->isOutsideScrollWindow()) {
            collectSubtree(children[i]);
        }
    }
}

void Director::collectFrameNodes()
{
    frameNodes_.clear(); // keeps its capacity: a steady frame allocates nothing here
    // While a transition runs, both scenes are stepped but the transition node is not listed;
    // stepFrame advances it through stepTransition.
    if (transition_ != nullptr) {
        if (transition_->outgoing() != nullptr) {
            collectSubtree(transition_->outgoing());
        }
        collectSubtree(transition_->incoming());
    } else if (running_ != nullptr) {
        collectSubtree(running_);
    }
}

void Director::stepFrame(double dt)
{
    if (ended_) {
        return;
    }
    FrameScope scope(this);
    ++frame_;
    time_ += dt;

    dispatcher_.dispatch(running_, transition_ == nullptr);

    // Every node of the frame stays alive until the frame is over, whatever its callbacks do.
    collectFrameNodes();
    // The list is fixed for this frame: a node added by a callback below gets its first step next
    // frame.
    const std::vector<Node*>& nodes = frameNodes_;
    for (Node* node : nodes) {
        node->retain();
    }
    for (Node* node : nodes) {
        // Asked again for every node in both passes, since an earlier callback may have taken this
        // one off the scene.
        if (node->isRunning()) {
            node->stepScheduled(dt);
        }
    }
    for (Node* node : nodes) {
        if (node->isRunning()) {
            node->stepActions(dt);
        }
    }
    // An action can be stopped from inside its own step, so stopped ones are destroyed only after
    // the action pass.
    retired_.clear();
    if (transition_ != nullptr) {
        transition_->stepTransition(dt, frame_);
    }
    for (Node* node : nodes) {
        node->release();
    }

    // An end request overrules a waiting scene: it is never entered, and endNow lets it go.
    if (pending_ != nullptr && !endRequested_) {
        switchToPendingScene();
    }
    if (endRequested_) {
        endNow();
    }
    pool_.drain();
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
    transition_ = pendingTransition_ = nullptr;
    dispatcher_.cancelClaims();
}

} // namespace engine
