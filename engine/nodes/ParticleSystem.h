#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Action;
struct Texture;

/// A small particle emitter. While it is visible it emits particles from its position at a
/// steady rate, up to a total count alive at once; each lives `life` seconds, flies off at
/// a random angle and speed, is pulled towards (or pushed from) its birth point by the
/// radial acceleration and swung round it by the tangential one, and fades out. Particles
/// stay where they were emitted in the parent's space when the system moves, so a moving
/// system leaves a trail. A hidden system emits nothing; its live particles run out.
///
/// Random draws come from the engine's random source, so a seeded run repeats exactly.
/// Particles are drawn as pictures of the system's texture, additively blended.
class ParticleSystem : public Node {
public:
    using Node::Node;
    /// A system with the "flower" preset: a soft swirl of tinted stars.
    static ParticleSystem* createFlower(Director& director);

    /// Centres the system on its position.
    bool init() override;
    /// "ParticleSystem" in scene dumps.
    const char* kind() const override { return "ParticleSystem"; }

    /// How many particles may be alive at once.
    void setTotalParticles(int total);
    int totalParticles() const { return total_; }
    /// Particles emitted per second.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float emissionRate() const { return emissionRate_; }
    /// Seconds each particle lives.
    void setLife(float seconds) { life_ = seconds; }
    float life() const { return life_; }
    /// Start speed in points per second, and how far it may vary either way.
    void setSpeed(float speed, float variance);
    float speed() const { return speed_; }
    /// Acceleration along the line from the birth point (negative pulls back), points/s².
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float radialAccel() const { return radialAccel_; }
    /// Acceleration at right angles to that line (positive swings anticlockwise), points/s².
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float tangentialAccel() const { return tangentialAccel_; }
    /// The particle picture, through the texture cache (a placeholder when it is missing).
    void setTexture(const std::string& file);
    const std::string& textureName() const { return textureName_; }

    /// How many particles are alive now.
    std::size_t particleCount() const { return particles_.size(); }
    /// Ages, moves and emits particles by dt seconds (the system's own per-frame action).
    void update(double dt);

    /// Starts the per-frame stepping (again, after a cleanup) when the system joins the scene.
    void onEnter() override;
    /// One additive picture per live particle, fading out over its life.
    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const override;
    /// Adds the texture, the live particle count and the total to a dump entry.
    void describe(nlohmann::ordered_json& entry) const override;

private:
    struct Particle {
        Vec2 origin;
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float size = 0;
        Color3 color;
    };

    void emit();
    void move(Particle& particle, float dt) const;
    bool isTicking() const;

    int total_ = 100;
    float emissionRate_ = 10;
    float life_ = 1;
    float speed_ = 50;
    float speedVariance_ = 0;
    float radialAccel_ = 0;
    float tangentialAccel_ = 0;
    float size_ = 20;
    float sizeVariance_ = 0;
    double emitDebt_ = 0;
    const Texture* texture_ = nullptr;
    std::string textureName_;
    std::vector<Particle> particles_;
    // The stepping action, and a token that expires when that action is destroyed.
    const Action* ticker_ = nullptr;
    std::weak_ptr<const bool> tickerAlive_;
};

} // namespace engine
