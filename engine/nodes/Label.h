#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

namespace engine {

class AssetSource;
class FontMetrics;

/// A line (or lines) of TrueType text. The content size is the measured text, or the fixed
/// width when one is set (lines then break at spaces to fit it). Anchored at its centre.
class Label : public Node {
public:
    using Node::Node;
    enum class VerticalAlign { Top, Center, Bottom };

    /// A label with a font by asset name and a size in design points; width 0 means no limit.
    static Label* create(Director& director, const std::string& text, const std::string& fontFile, float fontSize, float width = 0,
                         TextAlign align = TextAlign::Left, VerticalAlign verticalAlign = VerticalAlign::Top);

    bool init() override;
    const char* kind() const override { return "Label"; }

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setWidth(float width);
    float width() const { return width_; }
    void setAlignment(TextAlign align) { align_ = align; }
    TextAlign alignment() const { return align_; }
    void setVerticalAlignment(VerticalAlign align) { verticalAlign_ = align; }
    void setTextColor(Color3 color) { setColor(color); }
    float fontSize() const { return fontSize_; }
    const std::string& fontFile() const { return fontFile_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const override;
    void describe(nlohmann::ordered_json& entry) const override;

private:
    void relayout();

    std::string text_;
    std::string fontFile_;
    /// The font's entry in the asset source, and its metrics.
    std::string fontPath_;
    const AssetSource* fontSource_ = nullptr;
    const FontMetrics* metrics_ = nullptr;
    float fontSize_ = 12;
    float width_ = 0;
    TextAlign align_ = TextAlign::Left;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
};

} // namespace engine
