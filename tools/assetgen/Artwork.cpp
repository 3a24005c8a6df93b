/*
 * Loads SVG pictures through librsvg and draws them by their visible part. The first request for a
 * code builds an ArtworkPicture from our own drawing or, failing that, from a file in the set
 * folder. Its constructor parses the text and renders it once to find the box of visible pixels,
 * and later paints scale by that box. The folder must therefore be set before the first picture
 * that comes from a file. Input that cannot be used ends the program, so callers get no error to
 * handle.
 */
#include "Artwork.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include <librsvg/rsvg.h>

#include "OwnArtwork.h"

namespace {

// Pictures are measured on a raster this many pixels a side; the tight box is then good
// to a fraction of a percent of the picture's size.
constexpr int kMeasureSize = 512;
// Pixels at or under this opacity count as empty when measuring (anti-aliasing fringe).
constexpr int kEmptyAlpha = 8;

[[noreturn]] void giveUp(const std::string& file, const char* why)
{
    std::fprintf(stderr, "assetgen: artwork %s: %s (run `npm ci` in tools/, or see tools/README.md)\n", file.c_str(),
                 why);
    std::exit(1);
}

// A static inside the function is built on first use, so it does not depend on the start-up order
// of other globals. It is empty until setFolder runs.
std::string& folder()
{
    static std::string path;
    return path;
}

} // namespace

ArtworkPicture::ArtworkPicture(const std::string& name, const std::string& svg)
{
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle_ == nullptr) {
        // The message is copied because g_error_free releases the text it points to.
        const std::string why = error != nullptr ? error->message : "unreadable";
        if (error != nullptr) {
            g_error_free(error);
        }
        giveUp(name, why.c_str());
    }
    gdouble width = 0, height = 0;
    // A document without a usable pixel size keeps the default side of 36.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle_, &width, &height) && width > 0 && height > 0) {
        size_ = std::max(width, height);
    }
    measure(name);
}

ArtworkPicture::~ArtworkPicture()
{
    if (handle_ != nullptr) {
        g_object_unref(handle_);
    }
}

void ArtworkPicture::measure(const std::string& name)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMeasureSize, kMeasureSize);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, kMeasureSize, kMeasureSize};
    rsvg_handle_render_document(handle_, cr, &viewport, nullptr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int minX = kMeasureSize, minY = kMeasureSize, maxX = -1, maxY = -1;
    for (int y = 0; y < kMeasureSize; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kMeasureSize; ++x) {
            // Cairo's ARGB32 pixels are native-endian 32-bit words with alpha in the top byte.
            if (static_cast<int>(row[x] >> 24) > kEmptyAlpha) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Converts raster pixels to picture units. With a side of 36, visible columns 64 to 447 give
    // visibleX_ 4.5 and a width of 384 * 36 / 512 = 27; the + 1 below counts both end columns.
    const double unit = size_ / kMeasureSize;
    visibleX_ = minX * unit;
    visibleY_ = minY * unit;
    visibleW_ = (maxX - minX + 1) * unit;
    visibleH_ = (maxY - minY + 1) * unit;
    // maxX is still -1 when no pixel passed the threshold.
    if (maxX < 0) {
        giveUp(name, "nothing visible");
    }
}

void ArtworkPicture::paint(cairo_t* cr, double x, double y, double w, double h) const
{
    // The smaller ratio keeps the proportions. A visible part of 27 by 18 in a 54 by 54 box is
    // scaled by 2 to 54 by 36, with 9 left above and below. The viewport covers the whole picture,
    // margin included, so the scaled margin is subtracted from its corner.
    const double scale = std::min(w / visibleW_, h / visibleH_);
    // Centred in the box when its shape differs a little from the picture's.
    const double left = x + (w - visibleW_ * scale) / 2 - visibleX_ * scale;
    const double top = y + (h - visibleH_ * scale) / 2 - visibleY_ * scale;
    const RsvgRectangle viewport{left, top, size_ * scale, size_ * scale};
    rsvg_handle_render_document(handle_, cr, &viewport, nullptr);
}

namespace artwork {

void setFolder(const std::string& path)
{
    folder() = path;
}

std::string fileText(const std::string& code)
{
    const std::string file = folder() + "/" + code + ".svg";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        giveUp(file, "cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const ArtworkPicture& picture(const std::string& code)
{
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<ArtworkPicture>> shelf;
    const std::lock_guard<std::mutex> lock(guard);
    // A new code gets an empty slot here, filled while the lock is held. Slots are never removed
    // or replaced, so the returned reference stays valid until the shelf is destroyed at exit.
    auto& slot = shelf[code];
    if (slot == nullptr) {
        const auto own = ownart::svgFor(code);
        slot = std::make_unique<ArtworkPicture>(code, own ? *own : fileText(code));
    }
    return *slot;
}

} // namespace artwork
