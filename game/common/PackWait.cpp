#include "game/common/PackWait.h"

#include <memory>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "game/app/Platform.h"

namespace {

constexpr double kCheckInterval = 0.1;
constexpr float kWobbleDegrees = 8.0f;
constexpr double kWobbleSeconds = 0.6;

struct Wait {
    engine::Node& waiting;
    std::string pack;
    float rotation;
    std::function<void()> then;
};

// Whether the node is on the screen that is running, with no transition away from it: a
// screen left while it waited (the back button) must not go on to where the wait led.
bool onRunningScreen(const engine::Node& node)
{
    const engine::Node* root = &node;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root == static_cast<const engine::Node*>(node.director().runningScene());
}

void checkLater(const std::shared_ptr<Wait>& wait)
{
    wait->waiting.scheduleOnce([wait] {
        if (!platform::assetPackReady(wait->waiting.director(), wait->pack) || !onRunningScreen(wait->waiting)) {
            checkLater(wait);
            return;
        }
        wait->waiting.stopAllActions();
        wait->waiting.setRotation(wait->rotation);
        wait->then();
    }, kCheckInterval);
}

} // namespace

void whenPackIn(engine::Node& waiting, const std::string& pack, std::function<void()> then)
{
    if (platform::assetPackReady(waiting.director(), pack)) {
        then();
        return;
    }
    platform::hurryAssetPack(waiting.director(), pack);
    const float rotation = waiting.rotation();
    const double quarter = kWobbleSeconds / 4;
    waiting.runAction(engine::repeatForever(engine::seq(
        engine::rotateTo(quarter, rotation + kWobbleDegrees), engine::rotateTo(2 * quarter, rotation - kWobbleDegrees),
        engine::rotateTo(quarter, rotation))));
    checkLater(std::make_shared<Wait>(Wait{waiting, pack, rotation, std::move(then)}));
}
