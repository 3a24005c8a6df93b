/*
 * Shows either a whole texture or one frame of an atlas, and frame_ being set decides which.
 * setTexture clears it and setSpriteFrame fills it; each also updates the texture, the name and
 * the content size, which must agree when draw runs. Frame measures are in pixels and the content
 * size is in points, with the texture cache's content scale between them.
 */
#include "engine/nodes/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/DrawList.h"

namespace engine {

Sprite* Sprite::create(Director& director, const std::string& file)
{
    Sprite* sprite = make<Sprite>(director);
    if (sprite != nullptr) {
        sprite->setTexture(file);
    }
    return sprite;
}

Sprite* Sprite::createWithFrameName(Director& director, const std::string& frameName)
{
    Sprite* sprite = make<Sprite>(director);
    if (sprite == nullptr) {
        return nullptr;
    }
    auto frame = sprite->director().spriteFrames().get(frameName);
    // A missing frame still gives a usable node: it keeps the name asked for, has no texture and
    // takes the size given for a null texture.
    if (frame == nullptr) {
        log("missing sprite frame: %s", frameName.c_str());
        sprite->imageName_ = frameName;
        sprite->setContentSize(sprite->director().textures().pointSize(nullptr));
        return sprite;
    }
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

Sprite* Sprite::createWithFrame(Director& director, std::shared_ptr<const SpriteFrame> frame)
{
    Sprite* sprite = make<Sprite>(director);
    // Without a frame the sprite is returned empty, with no texture and no image name.
    if (sprite != nullptr && frame != nullptr) {
        sprite->setSpriteFrame(std::move(frame));
    }
    return sprite;
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void Sprite::setTexture(const std::string& file)
{
    texture_ = director().textures().get(file);
    // Were the old frame kept, draw would cut its rect out of the new texture.
    frame_.reset();
    imageName_ = file;
    setContentSize(director().textures().pointSize(texture_));
}

void Sprite::setSpriteFrame(std::shared_ptr<const SpriteFrame> frame)
{
    // A null frame leaves the current picture as it is.
    if (frame == nullptr) {
        return;
    }
    frame_ = std::move(frame);
    texture_ = frame_->texture;
    imageName_ = frame_->name;
    const float scale = director().textures().contentScale();
    // The size before trimming is used, so frames trimmed differently from equal originals keep
    // the same box and do not jump when swapped.
    setContentSize({frame_->originalSize.width * scale, frame_->originalSize.height * scale});
}

void Sprite::draw(DrawList& list, const Affine& world, std::uint8_t opacity) const
{
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.color = color();
    item.opacity = opacity;
    item.additive = additive_;
    item.texture = texture_;
    if (frame_ != nullptr) {
        // A trimmed frame sits inside the original rect, shifted by its offset.
        const Size trimmed = frame_->rotated ? Size{frame_->rect.size.height, frame_->rect.size.width} : frame_->rect.size;
        // Frame sizes are in pixels; the content scale takes them to points.
        const Vec2 corner{(frame_->originalSize.width - trimmed.width) / 2 + frame_->offset.x,
                          (frame_->originalSize.height - trimmed.height) / 2 + frame_->offset.y};
        const float scale = director().textures().contentScale();
        // The scale sits in the transform, so the item's size can stay in pixels: at scale 0.5
        // that corner lands on (12.5, 8.5) and 60 by 40 covers 30 by 20 points.
        item.transform = world.then(Affine{scale, 0, 0, scale, corner.x * scale, corner.y * scale});
        item.size = trimmed;
        item.source = frame_->rect;
        item.rotatedSource = frame_->rotated;
    } else {
        item.transform = world;
        item.size = contentSize();
        item.source = {{0, 0}, texture_ != nullptr ? texture_->size : contentSize()};
    }
    list.add(std::move(item));
}

void Sprite::reloadOwnPictures()
{
    // The name is empty when createWithFrame was given no frame, and then there is nothing to
    // load. The size is set again because the new picture may measure differently.
    if (frame_ == nullptr && !imageName_.empty()) {
        texture_ = director().textures().get(imageName_);
        setContentSize(director().textures().pointSize(texture_));
    }
}

void Sprite::describe(nlohmann::ordered_json& entry) const
{
    entry["image"] = imageName_;
    if (texture_ != nullptr && texture_->placeholder) {
        entry["placeholder"] = true;
    }
    // The file shown, where the chosen language has a picture of its own.
    if (texture_ != nullptr && texture_->fromLanguage) {
        entry["file"] = texture_->path;
    }
}

} // namespace engine
