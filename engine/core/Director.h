#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/View.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/DrawListBuilder.h"
#include "engine/core/LanguageAudio.h"
#include "engine/services/Services.h"

namespace engine {

class Action;
class DrawList;
class FontMetricsCache;
class Scene;
class SpriteFrameCache;
class TransitionScene;

/// What a screen shows from its first frame, or (`laterOnThisScreen`) what the screen on
/// screen shows later on, by asset name: the pictures and the fonts of its labels.
struct ComingScreen {
    std::vector<std::string> pictures;
    std::vector<std::string> fonts;
    bool laterOnThisScreen = false;
    bool empty() const { return pictures.empty() && fonts.empty(); }
};

/// The engine context, and all of an engine's state: the scene on screen and the transition
/// in flight, the clock, the release pool of its frames, the listener registry (the event
/// dispatcher), the view and the GL attributes, the resource lookup and the texture,
/// sprite-frame and font caches, and the platform services. A node is made for one director
/// (every `create` takes it) and reaches it through `Node::director()`; two directors in one
/// process never share anything. A backend makes one and drives it one frame at a time.
class Director {
public:
    /// Makes a director over the given services and asset root; `frameSize` is the size in
    /// pixels that a view created by the game gets.
    Director(Services services, std::string assetRoot, Size frameSize);
    /// The same over any asset source (a folder, an archive); never null.
    Director(Services services, std::shared_ptr<const AssetSource> assets, Size frameSize);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// The director of the running engine, or null outside one: during a frame the director
    /// running it, otherwise the one a backend made current last. Only the platform's entry
    /// points need it (the log, the JNI door, the start hook), which are called from outside
    /// any node; everything else reaches its engine through its node or the director it was
    /// handed.
    static Director* current();
    /// Makes this the current director outside its frames (a backend does this once, so that
    /// the log lines of the game's start-up reach this engine's log).
    void makeCurrent();

    // ---- services and subsystems ----
    /// The services as the game uses them: the audio among them plays the chosen language's
    /// files (`LanguageAudio`) and hands the calls on to the platform's.
    const Services& services() const { return services_; }
    /// Replaces the services (a backend finishing its set-up).
    void setServices(const Services& services);
    Resources& resources() { return resources_; }
    TextureCache& textures() { return textures_; }
    SpriteFrameCache& spriteFrames() { return *spriteFrames_; }
    /// The metrics of the fonts this engine's labels use, read from its asset source.
    FontMetricsCache& fontMetrics() { return *fontMetrics_; }
    EventDispatcher& eventDispatcher() { return dispatcher_; }
    /// The pool of this engine's deferred releases (drained at the end of each frame).
    AutoreleasePool& releasePool() { return pool_; }
    /// True the first time a missing font is met after another one (so that a screen full of
    /// labels in a missing font logs it once).
    bool isNewMissingFont(const std::string& fontFile);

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
    /// The attributes asked for the GL context before the surface is made (a trace line).
    void setContextAttributes(const ContextAttributes& attributes);
    const ContextAttributes& contextAttributes() const { return contextAttributes_; }

    // ---- scenes ----
    /// Runs the first scene, without a transition (once: a second call is misuse).
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the end of this frame, without a transition.
    void replaceScene(Scene* scene);
    /// Replaces the running scene at the end of this frame through a transition, which wraps
    /// the new scene and runs first.
    void replaceScene(TransitionScene* transition);
    /// The scene on screen: the transition scene while one runs.
    Scene* runningScene() const { return running_; }
    /// The transition in flight, or null.
    TransitionScene* transition() const { return transition_; }
    /// The scene the player is on: the running scene, or the transition's new scene.
    Scene* activeScene() const;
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

    // ---- drawing ----
    /// Fills the draw list with what is on screen, back to front.
    void buildDrawList(DrawList& list);
    /// What the screen after the running one will show, for a backend that draws: it may load
    /// those pictures and fonts while the running scene has frames to spare (the splash's
    /// hold), so that the next screen's first frames do not wait for them. Only a hint: nothing
    /// the game sees or traces changes, the headless backend never takes it, and whatever is
    /// not loaded ahead is loaded by the frame that first shows it. Replaces a hint not taken.
    void expectScreen(ComingScreen coming) { coming_ = std::move(coming); }
    /// What the running screen will show later on (a finished puzzle's celebration): a hint
    /// as above, loaded only in frames where that screen holds still (a puzzle between
    /// pieces), so that nothing moving waits for it. What it loaded goes with that screen:
    /// should the screen go first, the next does not keep it.
    void expectLater(ComingScreen coming)
    {
        coming.laterOnThisScreen = true;
        coming_ = std::move(coming);
    }
    /// The hint given since the last call (empty when none), for the backend.
    ComingScreen takeExpectedScreen() { return std::exchange(coming_, {}); }

private:
    // What only the engine's own tree calls: a node joins and leaves its director's
    // bookkeeping and retires its stopped actions; a transition says when it has run its
    // course.
    friend class Node;
    friend class TransitionScene;
    /// Keeps a stopped action alive until the action phase of the frame is over.
    void retireAction(std::unique_ptr<Action> action);
    /// Called by a transition scene when it has run its course.
    void finishTransition(TransitionScene* transition);

    /// Bookkeeping of the nodes made for this director; none may outlive it.
    void nodeMade() { ++nodes_; }
    void nodeGone() { --nodes_; }

    class FrameScope;

    void setPendingScene(Scene* scene, TransitionScene* transition);
    void switchToPendingScene();
    void leaveScene(Scene* scene);
    void endNow();
    void collectFrameNodes();
    void collectSubtree(Node* node);

    Services services_;
    AutoreleasePool pool_;
    Resources resources_;
    LanguageAudio languageAudio_{resources_, nullptr};
    TextureCache textures_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<FontMetricsCache> fontMetrics_;
    EventDispatcher dispatcher_;
    std::unique_ptr<View> view_;
    ContextAttributes contextAttributes_{8, 8, 8, 8, 24, 8};
    Size frameSize_;
    Scene* running_ = nullptr;
    TransitionScene* transition_ = nullptr;
    Scene* pending_ = nullptr;
    TransitionScene* pendingTransition_ = nullptr;
    bool endRequested_ = false;
    bool ended_ = false;
    bool animating_ = true;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<std::unique_ptr<Action>> retired_;
    std::vector<Node*> frameNodes_;
    DrawListBuilder drawListBuilder_;
    std::string lastMissingFont_;
    ComingScreen coming_;
    std::size_t nodes_ = 0;
};

/// The class name a scene shows in the trace: the game class of its first child layer.
std::string sceneClassName(const Scene* scene);

} // namespace engine
