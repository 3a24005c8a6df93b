/*
 * Lays text out when it is set or its width changes, then copies the stored lines into a text draw
 * item each time it is drawn. create fills in the font, size and width before it calls setText,
 * because that call runs relayout, which reads all of them. draw works out the line offsets anew
 * from the cached line widths, so a changed alignment needs no new layout.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/FontMetrics.h"

namespace engine {

Label* Label::create(Director& director, const std::string& text, const std::string& fontFile, float fontSize, float width,
                     TextAlign align, VerticalAlign verticalAlign)
{
    Label* label = make<Label>(director);
    if (label == nullptr) {
        return nullptr;
    }
    label->fontFile_ = fontFile;
    label->fontPath_ = director.resources().locate(fontFile);
    label->fontSource_ = &director.resources().source();
    label->metrics_ = &director.fontMetrics().forFont(label->fontPath_);
    // A font that cannot be located does not stop the label: it is still built and measured, with
    // the metrics given for the empty path.
    if (label->fontPath_.empty() && director.isNewMissingFont(fontFile)) {
        log("missing font: %s", fontFile.c_str());
    }
    label->fontSize_ = fontSize;
    label->width_ = std::max(0.0f, width);
    label->align_ = align;
    label->verticalAlign_ = verticalAlign;
    label->setText(text);
    return label;
}

bool Label::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void Label::setText(const std::string& text)
{
    text_ = text;
    relayout();
}

void Label::setWidth(float width)
{
    width_ = std::max(0.0f, width);
    relayout();
}

void Label::relayout()
{
    const FontMetrics& metrics = *metrics_;
    lines_ = metrics.breakLines(text_, fontSize_, width_);
    lineWidths_.clear();
    float widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(metrics.lineWidth(line, fontSize_));
        widest = std::max(widest, lineWidths_.back());
    }
    const float height = metrics.lineHeight(fontSize_) * static_cast<float>(lines_.size());
    setContentSize({width_ > 0 ? width_ : widest, height});
}

void Label::draw(DrawList& list, const Affine& world, std::uint8_t opacity) const
{
    if (text_.empty()) {
        return;
    }
    const FontMetrics& metrics = *metrics_;
    // Filled in place: the slot's text memory from the frame before is reused.
    auto [item, words] = list.appendText();
    item.transform = world;
    item.size = contentSize();
    item.color = color();
    item.opacity = opacity;
    words.fontPath = fontPath_;
    words.fontSource = fontSource_;
    words.fontSize = fontSize_;
    words.lines = lines_;
    words.lineHeight = metrics.lineHeight(fontSize_);
    words.ascent = metrics.ascent(fontSize_);
    words.lineX.clear();
    for (float lineWidth : lineWidths_) {
        // In a box 200 wide, a line of 120 leaves 80: it starts at 0, 40 or 80 for left, centre or
        // right. A line wider than the box makes this negative, so centred text sticks out equally
        // on both sides.
        const float room = contentSize().width - lineWidth;
        words.lineX.push_back(align_ == TextAlign::Left ? 0 : align_ == TextAlign::Center ? room / 2 : room);
    }
}

void Label::describe(nlohmann::ordered_json& entry) const
{
    entry["text"] = text_;
    entry["fontSize"] = std::round(fontSize_ * 100) / 100;
    entry["color"] = {color().r, color().g, color().b};
}

} // namespace engine
