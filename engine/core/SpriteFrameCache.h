#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

/// Sprite frames by name, loaded from atlases (XML property lists as sprite-sheet tools export
/// them) or added one by one.
class SpriteFrameCache {
public:
    /// A cache whose atlases are read through those resources and whose pictures come from
    /// that texture cache (a director's own).
    SpriteFrameCache(Resources& resources, TextureCache& textures) : resources_(resources), textures_(textures) {}

    /// Loads every frame of an atlas whose picture is `textureFile`; a missing or damaged
    /// atlas logs one line naming it and adds nothing. Returns the number of frames added.
    std::size_t addFramesFromAtlas(const std::string& plistFile, const std::string& textureFile);
    /// Adds (or replaces) one frame.
    void add(std::shared_ptr<const SpriteFrame> frame);
    /// The frame with this name, or null.
    std::shared_ptr<const SpriteFrame> get(const std::string& name) const;
    /// Forgets every frame; sprites that show one keep it.
    void removeAll();
    std::size_t size() const { return frames_.size(); }

private:
    Resources& resources_;
    TextureCache& textures_;
    std::map<std::string, std::shared_ptr<const SpriteFrame>> frames_;
};

} // namespace engine
