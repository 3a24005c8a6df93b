#include "engine/backends/sdl/SoundFileCheck.h"

#include <cstdint>

namespace engine {

namespace {
// A WAV header alone is 44 bytes, an Ogg page header 27, the smallest MP3 frame 72.
constexpr std::uintmax_t kShortestSound = 32;
} // namespace

std::string soundSizeRefusal(std::uintmax_t bytes)
{
    if (bytes >= kShortestSound) {
        return {};
    }
    return "too short to be a sound (" + std::to_string(bytes) + " bytes)";
}

} // namespace engine
