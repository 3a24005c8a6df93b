#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Resources.h"
#include "engine/core/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Services.h"

namespace engine {

class Action;
class DrawList;
class Scene;
class SpriteFrameCache;
class TransitionScene;

/// The engine context: runs the scene, steps time, owns the view, the resource lookup, the
/// caches and the event dispatcher, and hands out the platform services. A backend makes
/// one, installs it as the current director and drives it one frame at a time.
class Director {
public:
    /// Makes a director over the given services and asset root; `frameSize` is the size in
    /// pixels that a view created by the game gets.
    Director(Services services, std::string assetRoot, Size frameSize);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// The director of the running engine, or null outside one.
    static Director* current();
    /// Makes this the current director (a backend or a test fixture does this once).
    void makeCurrent();

    // ---- services and subsystems ----
    const Services& services() const { return services_; }
    /// Replaces the services (a backend finishing its set-up).
    void setServices(const Services& services) { services_ = services; }
    Resources& resources() { return resources_; }
    TextureCache& textures() { return textures_; }
    SpriteFrameCache& spriteFrames() { return *spriteFrames_; }
    EventDispatcher& eventDispatcher() { return dispatcher_; }

    // ---- view ----
    /// The installed view, or null before the game creates one.
    View* view() const { return view_.get(); }
    /// Creates a view with the platform's frame size and installs it.
    View* createView(const std::string& name);
    /// Installs a view made elsewhere (a backend that owns its window, or a test).
    void setView(std::unique_ptr<View> view);
    /// The part of the design area on screen (the frame size before a view exists).
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    // ---- scenes ----
    /// Runs the first scene, without a transition.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the end of this frame; a transition scene wraps the new
    /// scene and runs first.
    void replaceScene(Scene* scene);
    /// The scene on screen: a transition scene while one runs.
    Scene* runningScene() const { return running_; }
    /// Ends the director at the end of this frame; the backend then stops.
    void end();
    bool hasEnded() const { return ended_; }
    /// Stops and starts the render loop (the app leaves and regains the foreground).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // ---- time ----
    /// Runs one frame of dt seconds: input, scheduled calls, actions, transitions, scene changes.
    void stepFrame(double dt);
    /// Seconds of simulated time since the start.
    double totalTime() const { return time_; }
    /// The number of the frame being run (1 for the first; 0 before any).
    std::uint64_t frameIndex() const { return frame_; }
    /// Keeps a stopped action alive until the action phase of the frame is over.
    void retireAction(std::unique_ptr<Action> action);

    // ---- drawing ----
    /// Fills the draw list with the running scene, back to front.
    void buildDrawList(DrawList& list) const;

    /// Called by a transition scene when it has run its course.
    void finishTransition(TransitionScene* transition);

private:
    void switchToPendingScene();
    void leaveScene(Scene* scene);
    void endNow();
    std::vector<Node*> liveNodes() const;

    Services services_;
    Resources resources_;
    TextureCache textures_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    EventDispatcher dispatcher_;
    std::unique_ptr<View> view_;
    Size frameSize_;
    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    bool endRequested_ = false;
    bool ended_ = false;
    bool animating_ = true;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<std::unique_ptr<Action>> retired_;
};

/// The class name a scene shows in the trace: the game class of its first child layer.
std::string sceneClassName(const Scene* scene);

} // namespace engine
