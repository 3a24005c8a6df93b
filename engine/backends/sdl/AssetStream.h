#pragma once

#include <string>

struct SDL_RWops;

namespace engine {

class AssetSource;

/// An SDL stream over an asset's bytes that owns them: closing the stream frees them. SDL's
/// loaders that keep reading after they return (streamed music, fonts) close it when what
/// they made is freed, so the bytes live exactly as long as they are needed. Null when the
/// entry cannot be read.
SDL_RWops* openAssetStream(const AssetSource& source, const std::string& entry);

} // namespace engine
