#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetSource;

/// Text measurement from the font file itself (FreeType), so that every backend lays text
/// out the same: advances with kerning, line height and ascent at a size in design points.
/// A font that cannot be loaded falls back to fixed proportions and logs its name once.
class FontMetrics {
public:
    /// The metrics of a font, an entry of an asset source (empty: the fallback). Cached per
    /// source and entry.
    static FontMetrics& forFont(const AssetSource& source, const std::string& entry);
    ~FontMetrics();

    /// The advance width of one line of text at a size.
    float lineWidth(const std::string& text, float size) const;
    /// The distance between baselines at a size.
    float lineHeight(float size) const;
    /// The height above the baseline at a size.
    float ascent(float size) const;
    /// Breaks text into lines: at line breaks, and at spaces where a line would pass maxWidth
    /// (0: no limit).
    std::vector<std::string> breakLines(const std::string& text, float size, float maxWidth) const;
    bool loaded() const { return face_ != nullptr; }

private:
    FontMetrics(const AssetSource& source, const std::string& entry);
    struct Face;
    Face* face_ = nullptr;
};

/// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

} // namespace engine
