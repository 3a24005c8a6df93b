#pragma once

#include <array>

#include "engine/core/Scene.h"

namespace engine {

/// A scene that moves from the running scene to a new one over a duration. It holds both
/// scenes (not as children) while it runs; when it is done the new scene takes its place.
class TransitionScene : public Scene {
public:
    using Scene::Scene;
    enum class Style { Fade, SlideInFromBottom, SlideInFromTop, SlideInFromRight };

    /// A fade through a colour: the colour covers the old scene during the first half and
    /// uncovers the new one during the second half.
    static TransitionScene* fade(double duration, Scene* incoming, Color3 color);
    /// The new scene slides in from an edge while the old one moves out at the opposite edge.
    static TransitionScene* slideIn(Style edge, double duration, Scene* incoming);

    ~TransitionScene() override;
    const char* kind() const override { return "Transition"; }
    const Scene* contentScene() const override { return incoming_; }
    std::array<const Node*, 2> scenesShown() const override { return {outgoing_, incoming_}; }

    Style style() const { return style_; }
    double duration() const { return duration_; }
    Color3 fadeColor() const { return color_; }
    Scene* incoming() const { return incoming_; }
    Scene* outgoing() const { return outgoing_; }
    /// Progress 0..1.
    double progress() const;
    /// The name of the style as the trace writes it (fade, slide-in-bottom, …).
    const char* styleName() const;

    /// The director hands over the running scene and the transition starts (in that frame;
    /// it moves from the next one on).
    void begin(Scene* outgoing, std::uint64_t frame);
    /// Steps the transition (the frame's transition phase).
    void stepTransition(double dt, std::uint64_t frame);
    /// Jumps to the end: the outgoing scene leaves and the incoming one is in place.
    void finishNow();

    void onEnter() override;
    void onExit() override;
    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const override;
    void describe(nlohmann::ordered_json& entry) const override;

private:
    bool initTransition(Style style, double duration, Scene* incoming, Color3 color);
    void placeScenes();

    Style style_ = Style::Fade;
    double duration_ = 0;
    double elapsed_ = 0;
    Color3 color_{0, 0, 0};
    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    std::uint64_t beganInFrame_ = 0;
};

} // namespace engine
