// One script line. Oracle: a line is either refused with a message and has no effect at all,
// or accepted, and then everything it asks of the backend is within the stated limits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/script/ScriptDriver.h"
#include "engine/core/Scene.h"

namespace {

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool withinCoordinates(engine::Vec2 point)
{
    const auto inside = [](float value) { return std::isfinite(value) && std::fabs(value) <= engine::ScriptDriver::kMaxCoordinate; };
    return inside(point.x) && inside(point.y);
}

// The headless runtime, except that time and input are only counted and checked, not run.
class CheckingHost final : public engine::ScriptHost {
public:
    CheckingHost() { runtime_.director().runWithScene(engine::Scene::create(director())); }
    engine::Director& director() override { return runtime_.director(); }
    void step() override { ++calls; }
    void advance(double seconds) override
    {
        ++calls;
        check(std::isfinite(seconds) && seconds >= 0 && seconds <= engine::ScriptDriver::kMaxAdvanceSeconds);
    }
    void touch(engine::TouchPhase, int touchId, engine::Vec2 point) override
    {
        ++calls;
        check(touchId >= 0 && touchId <= engine::ScriptDriver::kMaxTouchId && withinCoordinates(point));
    }
    void key(int keyCode, bool) override
    {
        ++calls;
        check(keyCode >= 0 && keyCode <= engine::ScriptDriver::kMaxKeyCode);
    }
    engine::KeyValueStore& store() override
    {
        ++calls;
        return runtime_.store();
    }
    void record(const engine::TraceLine&) override { ++calls; }

    int calls = 0;

private:
    engine::HeadlessRuntime runtime_{engine::HeadlessOptions{}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CheckingHost host;
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));
    host.calls = 0;
    int hookCalls = 0;
    engine::ScriptDriver driver(host, {[&hookCalls] { ++hookCalls; }, [&hookCalls] { ++hookCalls; }});
    std::string error;
    bool quit = false;
    if (!driver.runLine(line, error, quit)) {
        check(!error.empty() && host.calls == 0 && hookCalls == 0 && !quit);
    } else {
        check(error.empty());
    }
    return 0;
}
