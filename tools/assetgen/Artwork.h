#pragma once

#include <string>

#include <cairo.h>

struct _RsvgHandle;

/// One picture of the open-licensed artwork set (an SVG file named after its code, e.g.
/// "1f981" for the lion), drawn with librsvg. A picture is measured once when read: its
/// aspect and the drawing use the tight box round its visible pixels, so it fills the box it
/// is given edge to edge, whatever margin its file leaves.
class ArtworkPicture {
public:
    /// Reads `file`; a file that cannot be read or drawn ends the generator with its name.
    explicit ArtworkPicture(const std::string& file);
    ~ArtworkPicture();
    ArtworkPicture(const ArtworkPicture&) = delete;
    ArtworkPicture& operator=(const ArtworkPicture&) = delete;

    /// Width over height of the visible part.
    double aspect() const { return visibleW_ / visibleH_; }
    /// Draws the picture so that its visible part fills the box (x, y, w, h).
    void paint(cairo_t* cr, double x, double y, double w, double h) const;

private:
    void measure();

    _RsvgHandle* handle_ = nullptr;
    double size_ = 36; // the side of the file's square view box
    double visibleX_ = 0, visibleY_ = 0, visibleW_ = 1, visibleH_ = 1;
};

/// The artwork set on disk: the folder is set once, pictures are read on first use and kept.
namespace artwork {

/// Where the SVG files are (tools/node_modules/@twemoji/svg after `npm ci` in tools/).
void setFolder(const std::string& folder);
/// The picture with this code.
const ArtworkPicture& picture(const std::string& code);

} // namespace artwork
