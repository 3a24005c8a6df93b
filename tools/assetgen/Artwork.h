#pragma once

#include <string>

#include <cairo.h>

struct _RsvgHandle;

/// One SVG picture, drawn with librsvg: a picture of the open-licensed artwork set (a file
/// named after its code, e.g. "1f981" for the lion) or one of our own (OwnArtwork.h). A
/// picture is measured once when read: its aspect and the drawing use the tight box round its
/// visible pixels, so it fills the box it is given edge to edge, whatever margin its file leaves.
class ArtworkPicture {
public:
    /// Reads the SVG document `svg`; one that cannot be read or shows nothing ends the
    /// generator with `name`.
    ArtworkPicture(const std::string& name, const std::string& svg);
    ~ArtworkPicture();
    ArtworkPicture(const ArtworkPicture&) = delete;
    ArtworkPicture& operator=(const ArtworkPicture&) = delete;

    /// Width over height of the visible part.
    double aspect() const { return visibleW_ / visibleH_; }
    /// Draws the picture so that its visible part fills the box (x, y, w, h).
    void paint(cairo_t* cr, double x, double y, double w, double h) const;

private:
    void measure(const std::string& name);

    _RsvgHandle* handle_ = nullptr;
    double size_ = 36; // the side of the file's square view box
    double visibleX_ = 0, visibleY_ = 0, visibleW_ = 1, visibleH_ = 1;
};

/// The pieces' pictures: the folder of the artwork set is set once, pictures are read on
/// first use and kept.
namespace artwork {

/// Where the SVG files are (tools/node_modules/@twemoji/svg after `npm ci` in tools/).
void setFolder(const std::string& folder);
/// The text of the artwork set's picture `code`; a file that cannot be read ends the generator.
std::string fileText(const std::string& code);
/// The picture with this code: one of our own when OwnArtwork knows the code, else the set's.
const ArtworkPicture& picture(const std::string& code);

} // namespace artwork
