/*
 * Checks the life of particles: emission up to a total, expiry, birth place, pausing and replay
 * from a seed. The tests drive a flower system frame by frame with advance or step, then read
 * particleCount or the draw items, one for each particle. The expected counts follow from the
 * emission rate and a life of three seconds, so a change to the values in trail shifts the numbers
 * that the tests rely on.
 */
#include "EngineFixture.h"

#include <cmath>

#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/SceneDump.h"
#include "engine/render/DrawList.h"

using namespace engine;

class ParticleSystemTest : public EngineFixture {
protected:
    /// A flower system set up the way the puzzle's star trail is.
    ParticleSystem* trail(Vec2 at)
    {
        ParticleSystem* system = ParticleSystem::createFlower(director());
        system->setTotalParticles(200);
        scene->addChild(system, 5);
        system->setTangentialAccel(10);
        system->setLife(3);
        system->setPosition(at);
        system->setTexture("common/star.png");
        return system;
    }
    // Builds a fresh list on each call and returns a copy of its items, since the list itself ends
    // with the function.
    std::vector<DrawItem> drawn()
    {
        DrawList list;
        director().buildDrawList(list);
        return {list.items().begin(), list.items().end()};
    }
};

TEST_F(ParticleSystemTest, EmitsWhileVisibleUpToTheTotalAndParticlesLiveTheirLife)
{
    ParticleSystem* system = trail({300, 300});
    EXPECT_EQ(system->totalParticles(), 200);
    EXPECT_EQ(system->life(), 3);
    EXPECT_EQ(system->tangentialAccel(), 10);
    advance(1);
    const std::size_t afterOne = system->particleCount();
    EXPECT_NEAR(static_cast<double>(afterOne), system->emissionRate(), 2);
    // Six seconds in all, twice the life, so the first particles have expired and births balance
    // deaths.
    advance(5);
    // Steady state: what one life's worth of emission holds, never more than the total.
    const std::size_t steady = system->particleCount();
    EXPECT_NEAR(static_cast<double>(steady), std::min(200.0, system->emissionRate() * 3.0), 2);
    EXPECT_EQ(dumpTree(*scene)["children"][0]["particles"], steady);

    // Hiding stops emission but lets the living particles age. The two waits end one frame before
    // and one frame after the three-second life of the youngest.
    system->setVisible(false);
    advance(3 - 1.0 / 60);
    EXPECT_GT(system->particleCount(), 0u); // the youngest are not quite three seconds old
    advance(2.0 / 60);
    EXPECT_EQ(system->particleCount(), 0u);
    advance(1);
    EXPECT_EQ(system->particleCount(), 0u); // hidden: nothing new

    system->setVisible(true);
    // The total is a hard cap: with 20 allowed, the system fills up within the second and stops
    // there.
    system->setTotalParticles(20);
    advance(1);
    EXPECT_EQ(system->particleCount(), 20u);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereBornWhenTheSystemMoves)
{
    ParticleSystem* system = trail({100, 100});
    // Both waits together make 0.4 seconds, far below the life of three, so no early particle has
    // expired when they are counted.
    advance(0.2);
    const std::size_t early = system->particleCount();
    ASSERT_GT(early, 0u);
    system->setPosition(800, 500);
    advance(0.2);
    const auto items = drawn();
    ASSERT_EQ(items.size(), system->particleCount());
    // Draw items are the particle pictures, centred on each particle, additively blended.
    std::size_t nearOldSpot = 0, nearNewSpot = 0;
    for (const DrawItem& item : items) {
        EXPECT_TRUE(item.additive);
        ASSERT_NE(item.texture, nullptr);
        EXPECT_EQ(item.texture->name, "common/star.png");
        // The transform starts at the picture's corner, so half its size gives the particle's
        // centre.
        const Vec2 centre = item.transform.apply({item.size.width / 2, item.size.height / 2});
        // Each comparison adds 0 or 1. The spots are about 806 apart, so no particle can be within
        // 60 of both.
        nearOldSpot += std::hypot(centre.x - 100, centre.y - 100) < 60;
        nearNewSpot += std::hypot(centre.x - 800, centre.y - 500) < 60;
    }
    EXPECT_EQ(nearOldSpot, early);
    EXPECT_EQ(nearNewSpot, items.size() - early);
}

TEST_F(ParticleSystemTest, RemovingWithCleanupStopsItAndAddingItAgainRestartsIt)
{
    ParticleSystem* system = trail({200, 200});
    // Removal drops the parent's reference; this one keeps the system alive until it is added
    // again, and the release at the end balances it.
    system->retain();
    advance(0.5);
    system->removeFromParent(true);
    const std::size_t frozen = system->particleCount();
    advance(0.5);
    // Without updates nothing is born and nothing ages, so the count stands still instead of
    // falling to zero.
    EXPECT_EQ(system->particleCount(), frozen);
    scene->addChild(system);
    advance(0.5);
    EXPECT_GT(system->particleCount(), frozen);
    system->release();
}

TEST_F(ParticleSystemTest, ASeedReplaysTheSameParticles)
{
    // Each run owns its engine, so the seed, clock and particles start afresh. Only plain numbers
    // leave the function, because the textures and nodes go with the runtime.
    const auto run = [](std::uint32_t seed) {
        HeadlessOptions options;
        options.seed = seed;
        options.assets = TUMBLECOVE_TEST_ASSETS;
        HeadlessRuntime own(options);
        Scene* stage = Scene::create(own.director());
        own.director().runWithScene(stage);
        ParticleSystem* system = ParticleSystem::createFlower(own.director());
        system->setTexture("common/star.png");
        stage->addChild(system);
        std::vector<float> positions;
        for (int i = 0; i < 30; ++i) {
            // The emitter moves 10 points a frame, so the birth places differ from frame to frame.
            system->setPosition(10.0f * static_cast<float>(i), 300);
            own.step();
        }
        DrawList list;
        own.director().buildDrawList(list);
        for (const DrawItem& item : list.items()) {
            positions.push_back(item.transform.tx);
            positions.push_back(item.transform.ty);
        }
        return positions;
    };
    const auto first = run(7);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}
