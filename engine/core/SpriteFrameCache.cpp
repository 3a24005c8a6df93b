/*
 * Turns the XML property list of an atlas into SpriteFrame records and keeps them by name. Loading
 * reads the file through the resources, finds the "frames" dict and walks its key/value pairs,
 * parsing each value and handing good ones to add(). Frames are shared pointers, so one returned
 * by get() outlives its removal from the map.
 */
#include "engine/core/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Numbers in property-list geometry strings: "{{x,y},{w,h}}", "{x,y}".
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtof(p, &end));
            // strtof consumes nothing on a lone sign or dot; without this step the loop would stay
            // on that character for ever.
            if (end == p) {
                ++p;
            } else {
                p = end;
            }
        } else {
            ++p;
        }
    }
    return numbers;
}

// The value node that follows <key>name</key> in a property-list dict.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name)
{
    // A dict stores its keys and values as alternating siblings, so the value is the element right
    // after the matching key. The first match wins, and a missing key gives an empty node, which
    // tests false.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) {
            return key.next_sibling();
        }
    }
    return {};
}

pugi::xml_node firstValueOf(const pugi::xml_node& dict, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (pugi::xml_node value = valueOf(dict, name)) {
            return value;
        }
    }
    return {};
}

bool allFinite(const std::vector<float>& numbers)
{
    return std::all_of(numbers.begin(), numbers.end(), [](float number) { return std::isfinite(number); });
}

// Written so that a NaN size fails it too.
bool isPositiveSize(float width, float height)
{
    return width > 0 && height > 0;
}

bool parseFrame(const pugi::xml_node& dict, SpriteFrame& frame)
{
    const auto rect = numbersIn(firstValueOf(dict, {"frame", "textureRect"}).text().get());
    // A missing key yields empty text and so no numbers, which fails here. The finite check
    // catches input such as "1e99", which strtof turns into infinity.
    if (rect.size() != 4 || !allFinite(rect) || !isPositiveSize(rect[2], rect[3])) {
        return false;
    }
    frame.rect = {{rect[0], rect[1]}, {rect[2], rect[3]}};
    const pugi::xml_node rotated = firstValueOf(dict, {"rotated", "textureRotated"});
    // Property lists write booleans as an element, <true/> or <false/>, so the element's name is
    // the value.
    frame.rotated = rotated && std::string(rotated.name()) == "true";
    const auto offset = numbersIn(firstValueOf(dict, {"offset", "spriteOffset"}).text().get());
    const auto source = numbersIn(firstValueOf(dict, {"sourceSize", "spriteSourceSize"}).text().get());
    if (!allFinite(offset) || !allFinite(source)) {
        return false;
    }
    frame.offset = offset.size() == 2 ? Vec2{offset[0], offset[1]} : Vec2{};
    // Without a usable source size the frame counts as untrimmed. "{{2,4},{30,40}}" gives 30 x 40,
    // or 40 x 30 when it is rotated, because the stored rect lies on its side.
    const Size trimmed = frame.rotated ? Size{rect[3], rect[2]} : Size{rect[2], rect[3]};
    frame.originalSize = source.size() == 2 && isPositiveSize(source[0], source[1]) ? Size{source[0], source[1]} : trimmed;
    return true;
}

} // namespace

std::size_t SpriteFrameCache::addFramesFromAtlas(const std::string& plistFile, const std::string& textureFile)
{
    std::string content;
    if (!resources_.readFile(plistFile, content)) {
        log("missing atlas: %s", plistFile.c_str());
        return 0;
    }
    pugi::xml_document document;
    if (!document.load_buffer(content.data(), content.size())) {
        log("unreadable atlas: %s", plistFile.c_str());
        return 0;
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    if (!frames || std::string(frames.name()) != "dict") {
        log("unreadable atlas: %s", plistFile.c_str());
        return 0;
    }
    // Fetched after the property list has proved usable, so a damaged atlas does not request its
    // picture.
    const Texture* texture = textures_.get(textureFile);
    std::size_t added = 0;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling();
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = key.text().get();
        frame->texture = texture;
        if (std::string(dict.name()) != "dict" || !parseFrame(dict, *frame)) {
            log("atlas %s: bad frame %s", plistFile.c_str(), frame->name.c_str());
            // One bad frame is skipped and the rest of the atlas still loads.
            continue;
        }
        add(std::move(frame));
        ++added;
    }
    return added;
}

void SpriteFrameCache::add(std::shared_ptr<const SpriteFrame> frame)
{
    if (frame != nullptr) {
        // std::move is only a cast here: the name is read for the key before the assignment
        // empties the pointer. A frame of the same name is replaced.
        frames_[frame->name] = std::move(frame);
    }
}

std::shared_ptr<const SpriteFrame> SpriteFrameCache::get(const std::string& name) const
{
    auto it = frames_.find(name);
    return it != frames_.end() ? it->second : nullptr;
}

void SpriteFrameCache::removeAll()
{
    frames_.clear();
}

} // namespace engine
