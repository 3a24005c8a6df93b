#include "engine/backends/sdl/SdlTextureCache.h"

#include <algorithm>
#include <iostream>

#include <SDL_image.h>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// Whether every pixel is fully opaque, so the picture can be copied without blending.
bool isOpaque(SDL_Surface* surface)
{
    const bool mayBeSeeThrough = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette != nullptr ||
                                 SDL_HasColorKey(surface);
    if (!mayBeSeeThrough) {
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        opaque = std::all_of(row, row + argb->w, [](Uint32 pixel) { return (pixel >> 24) == 0xFF; });
    }
    SDL_FreeSurface(argb);
    return opaque;
}

} // namespace

SdlTextureCache::~SdlTextureCache()
{
    for (auto& [path, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

const SdlTextureCache::Entry* SdlTextureCache::get(const Texture& texture)
{
    if (texture.placeholder || texture.path.empty()) {
        return nullptr;
    }
    auto it = entries_.find(texture.path);
    if (it != entries_.end()) {
        return &it->second;
    }
    if (failed_.count(texture.path) != 0) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(texture.path.c_str());
    Entry entry;
    if (surface != nullptr) {
        entry.opaque = isOpaque(surface);
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (entry.texture == nullptr) {
        std::cerr << "tumblecove: cannot draw picture " << texture.name << ": " << IMG_GetError() << '\n';
        failed_.insert(texture.path);
        return nullptr;
    }
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return &entries_.emplace(texture.path, entry).first->second;
}

} // namespace engine
