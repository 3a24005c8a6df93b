#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetSource;

/// Text measurement from the font file itself (FreeType), so that every backend lays text
/// out the same: advances with kerning (the unhinted advances of the font's metrics table, no
/// outline loaded), line height and ascent at a size in design points.
/// A font that cannot be loaded falls back to fixed proportions and logs its name once.
class FontMetrics {
public:
    /// Loads the metrics of a font, an entry of an asset source (empty: the fallback).
    FontMetrics(const AssetSource& source, const std::string& entry);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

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
    struct Face;
    Face* face_ = nullptr;
};

/// The metrics of the fonts one engine has met, each loaded once: every director keeps its
/// own, over its own asset source.
class FontMetricsCache {
public:
    explicit FontMetricsCache(const AssetSource& source) : source_(source) {}
    /// The metrics of a font entry of the source (empty: the fallback); they live as long as
    /// the cache.
    const FontMetrics& forFont(const std::string& entry);

private:
    const AssetSource& source_;
    std::map<std::string, std::unique_ptr<FontMetrics>> fonts_;
};

/// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

} // namespace engine
