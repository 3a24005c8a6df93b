#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

struct Texture;

/// A picture node: shows a whole texture or one sprite frame, centred on its position.
class Sprite : public Node {
public:
    using Node::Node;
    /// A sprite showing a picture by asset name (a placeholder when the file is missing).
    static Sprite* create(Director& director, const std::string& file);
    /// A sprite showing a cached sprite frame by name (a placeholder when there is none).
    static Sprite* createWithFrameName(Director& director, const std::string& frameName);
    /// A sprite showing a sprite frame.
    static Sprite* createWithFrame(Director& director, std::shared_ptr<const SpriteFrame> frame);

    bool init() override;
    const char* kind() const override { return "Sprite"; }

    /// Shows another picture; the position stays and the content size follows the picture.
    void setTexture(const std::string& file);
    /// Shows a sprite frame; the content size becomes the frame's original size.
    void setSpriteFrame(std::shared_ptr<const SpriteFrame> frame);
    /// The asset name or frame name shown now.
    const std::string& imageName() const { return imageName_; }
    const Texture* texture() const { return texture_; }
    /// Draws with additive blending (glows, stars).
    void setAdditive(bool additive) { additive_ = additive; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const override;
    const Texture* picture() const override { return texture_; }
    /// A sprite of a picture file takes it again (one of an atlas frame keeps its frame).
    void reloadOwnPictures() override;
    void describe(nlohmann::ordered_json& entry) const override;

private:
    const Texture* texture_ = nullptr;
    std::shared_ptr<const SpriteFrame> frame_;
    std::string imageName_;
    bool additive_ = false;
};

} // namespace engine
