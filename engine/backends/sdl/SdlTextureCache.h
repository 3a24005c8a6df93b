#pragma once

#include <map>
#include <set>
#include <string>

#include <SDL.h>

namespace engine {

struct Texture;

/// The pictures of the engine's texture cache as SDL textures, loaded once per file.
class SdlTextureCache {
public:
    /// A loaded picture, its size in pixels and whether it has no see-through pixel.
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };

    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The SDL texture of an engine texture; null for a placeholder or a file SDL cannot
    /// read (logged once per file), which the renderer then draws as a placeholder box.
    const Entry* get(const Texture& texture);
    std::size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> failed_;
};

} // namespace engine
