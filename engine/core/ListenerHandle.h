#pragma once

#include <cstdint>

namespace engine {

/// Names one listener of an event dispatcher: a slot and the generation the slot had when the
/// listener was attached. The slot is reused once the listener is gone, with a new generation,
/// so an old handle can never reach a new listener. A default handle names nothing.
struct ListenerHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool isSet() const { return generation != 0; }
    friend bool operator==(const ListenerHandle&, const ListenerHandle&) = default;
};

} // namespace engine
