#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Why a sound file of that many bytes is refused before it reaches the decoder, or empty
/// when it may be tried. A file shorter than any sound can be (a truncated download, an empty
/// placeholder) is refused: no format read here fits a sound in fewer bytes, and the system's
/// decoder leaks memory on some of them.
std::string soundSizeRefusal(std::uintmax_t bytes);

} // namespace engine
