#include "engine/backends/sdl/SdlTextureCache.h"

#include <malloc.h>

#include <algorithm>
#include <iostream>

#include <SDL_image.h>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// Whether every pixel of a 32-bit surface with alpha in its top byte is fully opaque.
bool isOpaque32(const SDL_Surface* surface)
{
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        opaque = std::all_of(row, row + surface->w, [](Uint32 pixel) { return (pixel >> 24) == 0xFF; });
    }
    return opaque;
}

// Whether every pixel is fully opaque, so the picture can be copied without blending. The
// usual PNG formats are read in place; others are looked at through a converted copy.
bool isOpaque(SDL_Surface* surface)
{
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) {
        return isOpaque32(surface);
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return false;
    }
    const bool opaque = isOpaque32(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

bool mayBeSeeThrough(SDL_Surface* surface)
{
    return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette != nullptr || SDL_HasColorKey(surface);
}

// Decoded pictures are megabytes each and short-lived (decoded, converted, uploaded, freed).
// With a fixed threshold such blocks are always mapped on their own, so freeing one gives
// its memory back to the system instead of leaving it in the heap.
void keepLargeBlocksMapped()
{
    static const bool done = [] { return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1; }();
    (void)done;
}

} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer)
{
    keepLargeBlocksMapped();
}

SdlTextureCache::~SdlTextureCache()
{
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

void SdlTextureCache::setScenes(const std::vector<const void*>& scenes)
{
    if (scenes == scenes_) {
        return;
    }
    scenes_ = scenes;
    ++generation_;
    std::vector<const Texture*> orphans;
    for (auto& [key, entry] : entries_) {
        if (entry.owners.empty()) {
            continue; // shelved already
        }
        std::erase_if(entry.owners, [&](const void* owner) { return std::find(scenes.begin(), scenes.end(), owner) == scenes.end(); });
        if (entry.owners.empty()) {
            orphans.push_back(key);
        }
    }
    for (const Texture* key : orphans) {
        shelve(key, entries_.at(key));
    }
    trimShelf();
}

void SdlTextureCache::shelve(const Texture* key, Entry& entry)
{
    if (entry.bytes > kLargestSharedBytes) {
        release(key);
        return;
    }
    shelf_.push_back(key);
    shelfBytes_ += entry.bytes;
}

void SdlTextureCache::trimShelf()
{
    while (shelfBytes_ > kSharedBudgetBytes && !shelf_.empty()) {
        const Texture* oldest = shelf_.front();
        shelf_.pop_front();
        shelfBytes_ -= entries_.at(oldest).bytes;
        release(oldest);
    }
}

void SdlTextureCache::release(const Texture* key)
{
    auto it = entries_.find(key);
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

void SdlTextureCache::adopt(Entry& entry)
{
    if (entry.ownerGeneration == generation_) {
        return;
    }
    entry.ownerGeneration = generation_;
    for (const void* scene : scenes_) {
        if (std::find(entry.owners.begin(), entry.owners.end(), scene) == entry.owners.end()) {
            entry.owners.push_back(scene);
        }
    }
}

const SdlTextureCache::Entry* SdlTextureCache::get(const Texture& texture)
{
    if (texture.placeholder || texture.path.empty()) {
        return nullptr;
    }
    auto it = entries_.find(&texture);
    Entry* entry = it != entries_.end() ? &it->second : nullptr;
    if (entry == nullptr) {
        entry = failed_.count(&texture) != 0 ? nullptr : load(texture);
        if (entry == nullptr) {
            return nullptr;
        }
    } else if (entry->owners.empty()) {
        // Back from the shelf.
        shelf_.remove(&texture);
        shelfBytes_ -= entry->bytes;
        entry->ownerGeneration = 0;
    }
    adopt(*entry);
    return entry;
}

SdlTextureCache::Entry* SdlTextureCache::load(const Texture& texture)
{
    SDL_Surface* surface = IMG_Load(texture.path.c_str());
    Entry entry;
    if (surface != nullptr) {
        entry.opaque = !mayBeSeeThrough(surface) || isOpaque(surface);
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (entry.texture == nullptr) {
        std::cerr << "tumblecove: cannot draw picture " << texture.name << ": " << IMG_GetError() << '\n';
        failed_.insert(&texture);
        return nullptr;
    }
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.bytes = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    bytes_ += entry.bytes;
    return &entries_.emplace(&texture, std::move(entry)).first->second;
}

} // namespace engine
