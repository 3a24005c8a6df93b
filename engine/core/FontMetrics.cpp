/*
 * Measures text with FreeType at one fixed pixel size and scales the result to the size asked for.
 * FontMetricsCache builds a FontMetrics per font entry on first use and keeps it. Widths come from
 * decoding the text to code points and adding up advances and kerning; breakLines calls lineWidth
 * repeatedly to find where a line is full. When the font did not load, face_ stays null and each
 * measurement uses the fixed proportions instead.
 */
#include "engine/core/FontMetrics.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/base/AssetSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Measurements are taken at this many pixels per em and scaled, so that any size gives the
// same proportions (no hinting, no rounding to whole pixels).
constexpr float kUnitsSize = 256.0f;
// Proportions of the stand-in metrics for a font that cannot be loaded.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackLineHeight = 1.2f;
constexpr float kFallbackAscent = 0.9f;
} // namespace

struct FontMetrics::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FreeType reads the font from these bytes for as long as the face lives.
    std::string bytes;
};

std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the number of bytes that follow: 0xC3 gives 1, 0xE2
        // gives 2, 0xF0 gives 3. A continuation byte in lead position, such as 0xA9, gives -1.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below never reads
        // past it. The added 1 keeps a plain ASCII byte from failing this test.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07. For C3 A9 that is 3, and the
        // next byte makes it 3 * 64 + 0x29 = 0xE9.
        char32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(valid ? point : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so C3 41 gives U+FFFD and then the
        // letter A.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return points;
}

const FontMetrics& FontMetricsCache::forFont(const std::string& entry)
{
    auto it = fonts_.find(entry);
    // A font that failed to load is cached too, so it is not read or logged again.
    if (it == fonts_.end()) {
        it = fonts_.emplace(entry, std::make_unique<FontMetrics>(source_, entry)).first;
    }
    return *it->second;
}

FontMetrics::FontMetrics(const AssetSource& source, const std::string& entry)
{
    if (entry.empty()) {
        return;
    }
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        log("font engine unavailable; text uses stand-in metrics");
        return;
    }
    // The steps run in order and stop at the first failure. FT_Done_FreeType then also closes a
    // face that was already opened, while its bytes are still alive.
    if (!source.read(entry, face->bytes) ||
        FT_New_Memory_Face(face->library, reinterpret_cast<const FT_Byte*>(face->bytes.data()), static_cast<FT_Long>(face->bytes.size()), 0,
                           &face->face) != 0 ||
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(kUnitsSize)) != 0) {
        log("unreadable font: %s", entry.c_str());
        FT_Done_FreeType(face->library);
        return;
    }
    // Set only after every step succeeded, so a non-null face_ means a usable font.
    face_ = face.release();
}

FontMetrics::~FontMetrics()
{
    if (face_ != nullptr) {
        // The face goes before its library, and the bytes it reads from go last.
        FT_Done_Face(face_->face);
        FT_Done_FreeType(face_->library);
        delete face_;
    }
}

float FontMetrics::lineWidth(const std::string& text, float size) const
{
    const auto points = decodeUtf8(text);
    if (face_ == nullptr) {
        // Ten code points at size 20 measure 10 * 0.6 * 20 = 120.
        return static_cast<float>(points.size()) * kFallbackAdvance * size;
    }
    FT_Face face = face_->face;
    double width = 0;
    FT_UInt previous = 0;
    for (char32_t point : points) {
        const FT_UInt glyph = FT_Get_Char_Index(face, point);
        // Glyph 0 stands for a character the font lacks; it takes no part in kerning but its
        // advance still counts.
        if (previous != 0 && glyph != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kerning) == 0) {
                // Kerning comes in 1/64 pixel and the advance below in 1/65536 pixel; both are at
                // 256 pixels per em, so a sum of 128 becomes 16 at size 32.
                width += kerning.x / 64.0;
            }
        }
        // The unhinted advance, read from the font's metrics table where it has one (loading
        // the glyph's outline for it took most of a label's making on a slow phone).
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) == 0) {
            width += advance / 65536.0;
        }
        previous = glyph;
    }
    return static_cast<float>(width * size / kUnitsSize);
}

float FontMetrics::lineHeight(float size) const
{
    if (face_ == nullptr) {
        return kFallbackLineHeight * size;
    }
    const FT_Face face = face_->face;
    // Both values are in font units, so the pixel size set at loading plays no part: 1200 over
    // 1000 units at size 20 gives 24.
    return static_cast<float>(face->height) / static_cast<float>(face->units_per_EM) * size;
}

float FontMetrics::ascent(float size) const
{
    if (face_ == nullptr) {
        return kFallbackAscent * size;
    }
    const FT_Face face = face_->face;
    return static_cast<float>(face->ascender) / static_cast<float>(face->units_per_EM) * size;
}

std::vector<std::string> FontMetrics::breakLines(const std::string& text, float size, float maxWidth) const
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t wordStart = 0;
            // The test includes the end position, so an empty paragraph still yields one empty
            // line.
            while (wordStart <= paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', wordStart);
                if (wordEnd == std::string::npos) {
                    wordEnd = paragraph.size();
                }
                const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A word is never split: one wider than maxWidth gets a line of its own. The whole
                // candidate is measured, so the space and the kerning around it count.
                if (!line.empty() && lineWidth(candidate, size) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                wordStart = wordEnd + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

} // namespace engine
