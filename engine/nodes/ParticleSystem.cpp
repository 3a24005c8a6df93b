/*
 * Simulates a set of particles and draws each as one faded picture. onEnter starts a ticker action
 * whose step calls update, which drops the expired particles, moves the rest and then emits new
 * ones; draw only reads the result. Positions are kept in the parent's coordinates from emit
 * onwards, which is why draw has to cancel the node's own transform.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/services/RandomSource.h"

namespace engine {

namespace {

// The system's own action: steps the particles once per frame and never ends. It carries a
// token whose expiry tells the system that the action is gone.
class ParticleTicker final : public Action {
public:
    double step(double dt) override
    {
        // The cast needs target_ to be a ParticleSystem; onEnter, the one place that makes a
        // ticker, runs it on the system itself.
        static_cast<ParticleSystem*>(target_)->update(dt);
        return 0;
    }
    bool isDone() const override { return false; }
    std::string describe() const override { return "particles"; }

    // The system holds only a weak pointer to this, so destroying the action drops the last owner
    // and expires it.
    std::shared_ptr<const bool> token = std::make_shared<const bool>(true);
};

/// One draw from the engine's random source, as a raw 32-bit value (a fixed one without a source).
std::uint32_t nextRandom(const Director& director)
{
    RandomSource* random = director.services().random;
    // The fixed value is the middle of the range, which spread turns into almost exactly 0:
    // without a source, particles leave at 90 degrees with the mean speed and size.
    return random != nullptr ? random->next() : 0x80000000u;
}

/// A draw spread evenly over [-1, 1].
float spread(const Director& director)
{
    // Worked in double because a float cannot hold every 32-bit value; 0 gives -1 and 4294967295
    // gives 1.
    return static_cast<float>(static_cast<double>(nextRandom(director)) / 4294967295.0 * 2.0 - 1.0);
}

} // namespace

ParticleSystem* ParticleSystem::createFlower(Director& director)
{
    ParticleSystem* system = make<ParticleSystem>(director);
    if (system == nullptr) {
        return nullptr;
    }
    // At 50 a second for 4 seconds about 200 particles are alive, so this cap does not hold back
    // the emission.
    system->total_ = 250;
    system->emissionRate_ = 50;
    system->life_ = 4;
    system->speed_ = 80;
    system->speedVariance_ = 10;
    system->radialAccel_ = -60;
    system->tangentialAccel_ = 15;
    system->size_ = 30;
    system->sizeVariance_ = 10;
    return system;
}

bool ParticleSystem::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void ParticleSystem::setTotalParticles(int total)
{
    total_ = std::max(0, total);
    // Live particles are stored oldest first, so lowering the cap cuts off the newest ones at
    // once.
    if (particles_.size() > static_cast<std::size_t>(total_)) {
        particles_.resize(static_cast<std::size_t>(total_));
    }
}

void ParticleSystem::setSpeed(float speed, float variance)
{
    speed_ = speed;
    speedVariance_ = variance;
}

void ParticleSystem::setTexture(const std::string& file)
{
    texture_ = director().textures().get(file);
    textureName_ = file;
}

bool ParticleSystem::isTicking() const
{
    // The token must be tested first: once it has expired, ticker_ points at a destroyed action
    // and may not be read.
    return !tickerAlive_.expired() && !ticker_->isStopped();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Entering again while the ticker still runs must not add a second one, or particles would age
    // and move twice a frame.
    if (!isTicking()) {
        auto ticker = std::make_unique<ParticleTicker>();
        // The token and the raw pointer are taken before ownership of the action moves away.
        tickerAlive_ = ticker->token;
        ticker_ = ticker.get();
        runAction(std::move(ticker));
    }
}

void ParticleSystem::update(double dt)
{
    const float step = static_cast<float>(dt);
    std::erase_if(particles_, [&](Particle& particle) {
        particle.age += step;
        return particle.age >= life_;
    });
    for (Particle& particle : particles_) {
        move(particle, step);
    }
    // The fraction owed is dropped too, so a system shown again starts counting from zero.
    if (!isVisible() || emissionRate_ <= 0) {
        emitDebt_ = 0;
        return;
    }
    // The debt carries fractions of a particle between frames: at 50 a second a step of 0.05 s
    // adds 2.5, so two are emitted and 0.5 waits for the next step.
    emitDebt_ += emissionRate_ * dt;
    while (emitDebt_ >= 1 && particles_.size() < static_cast<std::size_t>(total_)) {
        emit();
        emitDebt_ -= 1;
    }
    // A full system does not save up a burst for later.
    emitDebt_ = std::min(emitDebt_, 1.0);
}

// The draws come in a fixed order (angle, speed, size, tint); reordering them, or adding one
// between, changes what a seeded run shows. The new particle first moves in the next update.
void ParticleSystem::emit()
{
    Particle particle;
    particle.origin = position();
    particle.position = position();
    // A spread of -1 to 1 covers -90 to 270 degrees, a full circle.
    const double angle = (90.0 + 180.0 * spread(director())) * std::numbers::pi / 180.0;
    const float speed = speed_ + speedVariance_ * spread(director());
    particle.velocity = {static_cast<float>(std::cos(angle)) * speed, static_cast<float>(std::sin(angle)) * speed};
    particle.size = std::max(0.0f, size_ + sizeVariance_ * spread(director()));
    // A light tint per particle: each channel somewhere in the upper half.
    const std::uint32_t tint = nextRandom(director());
    // Each channel takes seven bits of its own from the one draw, 0 to 127, so the sum runs from
    // 128 to 255 and fits a byte.
    particle.color = {static_cast<std::uint8_t>(128 + ((tint >> 1) & 127)), static_cast<std::uint8_t>(128 + ((tint >> 9) & 127)),
                      static_cast<std::uint8_t>(128 + ((tint >> 17) & 127))};
    particles_.push_back(particle);
}

void ParticleSystem::move(Particle& particle, float dt) const
{
    Vec2 radial = particle.position - particle.origin;
    const float length = std::hypot(radial.x, radial.y);
    // A particle still at its birth point has no direction to be pulled in; the zero vector avoids
    // a division by zero and leaves it to its start velocity.
    radial = length > 0 ? radial * (1.0f / length) : Vec2{};
    // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = radial * radialAccel_ + tangential * tangentialAccel_;
    // Velocity goes first and the position uses the new value; swapping the two would change every
    // path.
    particle.velocity = particle.velocity + accel * dt;
    particle.position = particle.position + particle.velocity * dt;
}

void ParticleSystem::draw(DrawList& list, const Affine& world, std::uint8_t opacity) const
{
    if (texture_ == nullptr || texture_->size.width <= 0 || texture_->size.height <= 0) {
        return;
    }
    // Particles live in the parent's space: undo this node's own transform.
    const Affine parentWorld = world.then(nodeToParent().inverse());
    const Size picture = texture_->size;
    for (const Particle& particle : particles_) {
        // The particle's size is its width, and the height follows the picture's shape: size 30
        // with a 60 by 40 picture gives scale 0.5, drawn 30 by 20. The half-size shift below
        // centres it on its position.
        const float scale = particle.size / picture.width;
        DrawItem item;
        item.kind = DrawItem::Kind::Picture;
        item.transform = parentWorld.then(Affine{scale, 0, 0, scale, particle.position.x - scale * picture.width / 2,
                                                 particle.position.y - scale * picture.height / 2});
        item.size = picture;
        item.color = particle.color;
        // With opacity 200, a particle aged 1 of 4 seconds is drawn at 150. The clamp matters when
        // setLife shortens the life below the age of a live particle.
        item.opacity = static_cast<std::uint8_t>(std::lround(opacity * std::clamp(1.0f - particle.age / life_, 0.0f, 1.0f)));
        item.additive = true;
        item.texture = texture_;
        item.source = {{0, 0}, picture};
        list.add(std::move(item));
    }
}

void ParticleSystem::describe(nlohmann::ordered_json& entry) const
{
    entry["image"] = textureName_;
    entry["particles"] = particles_.size();
    entry["total"] = total_;
}

} // namespace engine
