#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {

struct Texture;

/// The pictures of the engine's texture cache as SDL textures, under a memory budget.
///
/// A picture belongs to the scenes that were on screen when it was drawn; when the last of
/// them has gone, it is released. Pictures small enough to be shared UI (buttons, frames,
/// stars) go to a small least-recently-used shelf first, kept while the shelf's bytes stay
/// within its budget, so that going back and forth between screens does not read them
/// again; a large picture (a background, a burst) is released at once.
class SdlTextureCache {
public:
    /// A loaded picture, its size in pixels and whether it has no see-through pixel.
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        /// Its pixels' size in bytes (4 a pixel).
        std::size_t bytes = 0;
        /// The scenes it belongs to (compared, never followed); none while on the shelf.
        std::vector<const void*> owners;
        /// The owner set last merged in, so that a frame's draws cost one comparison each.
        std::uint64_t ownerGeneration = 0;
    };

    /// The shelf's budget, and the largest picture it takes.
    static constexpr std::size_t kSharedBudgetBytes = 8u << 20;
    static constexpr std::size_t kLargestSharedBytes = 1u << 20;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The scenes on screen from now on (a running scene, or both sides of a transition):
    /// pictures drawn from now on belong to them; pictures of scenes no longer named are
    /// released (or shelved). Cheap when the set is the same as before.
    void setScenes(const std::vector<const void*>& scenes);
    /// The SDL texture of an engine texture; null for a placeholder or a file SDL cannot
    /// read (logged once per file), which the renderer then draws as a placeholder box.
    const Entry* get(const Texture& texture);
    /// How many pictures are loaded (owned or shelved), and their bytes.
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    /// How many are shelved, and their bytes.
    std::size_t shelved() const { return shelf_.size(); }
    std::size_t shelvedBytes() const { return shelfBytes_; }

private:
    Entry* load(const Texture& texture);
    void adopt(Entry& entry);
    void release(const Texture* key);
    void shelve(const Texture* key, Entry& entry);
    void trimShelf();

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::set<const Texture*> failed_;
    /// Shelved pictures, least recently used first.
    std::list<const Texture*> shelf_;
    std::vector<const void*> scenes_;
    std::uint64_t generation_ = 1;
    std::size_t bytes_ = 0;
    std::size_t shelfBytes_ = 0;
};

} // namespace engine
