/*
 * Turns a picture code into a complete SVG document, either composed from shapes here or made by
 * swapping colours in one of the set's pictures. svgFor looks for the code among the drawing
 * functions first, then among the recolour entries, and gives nothing when both miss. A drawing
 * function appends SVG elements to a string through the small shape helpers and wraps the result
 * with document. SVG paints elements in the order they are written, so what is appended later
 * covers what came before, and moving a line changes the layering. Only the two lookup tables are
 * kept between calls; a picture is built anew for each request.
 */
#include "OwnArtwork.h"

#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Artwork.h"

namespace ownart {

namespace {

// The artwork set's palette, so that our pictures sit beside its own.
constexpr const char* kDark = "#292F33";
// These shades are shared by several drawings, so a change here shows in each of them. Colours
// used in a single picture are mostly written in place.
constexpr const char* kWing = "#CCD6DD";
constexpr const char* kLeaf = "#77B255";
constexpr const char* kDarkLeaf = "#5C913B";
constexpr const char* kYellow = "#FFCC4D";
constexpr const char* kOrange = "#F4900C";

// Two decimals are plenty in a view box 36 units wide and keep the text short: 2.3 becomes "2.30".
// The decimal separator follows the C locale, which is a point unless the program sets another;
// SVG accepts no comma inside a number.
std::string num(double value)
{
    // snprintf never writes past the buffer and cuts off longer text. Coordinates here have two
    // digits before the point at most, so 32 characters leave ample room.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Adds the root element around finished shapes. The view box fixes the coordinate system used by
// the helpers: x and y run from 0 to 36, y grows downwards, and (18, 18) is the middle.
std::string document(const std::string& body)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)" + body + "</svg>";
}

// The angle is in degrees and turns the ellipse about its own centre; as y grows downwards, a
// positive angle turns it clockwise on screen. A mirrored pair therefore takes opposite angles and
// centres that add up to 36 in x, as with the dragonfly's wings at 9.5 with -12 and 26.5 with 12.
std::string ellipse(double cx, double cy, double rx, double ry, const char* fill, double angle = 0)
{
    std::string e = "<ellipse fill=\"" + std::string(fill) + "\" cx=\"" + num(cx) + "\" cy=\"" + num(cy) +
                    "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\"";
    // Exactly zero means upright, and the attribute is then left out to keep the file small.
    if (angle != 0) {
        e += " transform=\"rotate(" + num(angle) + " " + num(cx) + " " + num(cy) + ")\"";
    }
    return e + "/>";
}

std::string circle(double cx, double cy, double r, const char* fill)
{
    return ellipse(cx, cy, r, r, fill);
}

// The path data is inserted as it stands, so it must not contain a double quote. Upper-case
// commands take absolute coordinates, lower-case ones are relative to the current point.
std::string path(const char* fill, const std::string& d)
{
    return "<path fill=\"" + std::string(fill) + "\" d=\"" + d + "\"/>";
}

// A stroked line (legs, antennae, stems), round at both ends.
std::string line(const char* colour, double width, const std::string& d)
{
    return "<path fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + num(width) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"" + d + "\"/>";
}

// `count` petals round (cx, cy): ellipses whose long axis points away from the centre.
std::string ring(int count, double cx, double cy, double distance, double rx, double ry, const char* fill,
                 double start = 0)
{
    // Each petal is first placed straight above the centre, at cy - distance, and then turned
    // about (cx, cy), which carries it round and also points it outwards. A count of zero gives an
    // empty string.
    std::string out;
    for (int i = 0; i < count; ++i) {
        // 360.0 keeps the division in floating point: 14 petals are spaced by 25.71 degrees, where
        // integer arithmetic would round the angles down and leave uneven gaps. `start` turns the
        // whole ring, for instance to show an inner ring between the petals of an outer one.
        const double angle = start + 360.0 * i / count;
        out += "<ellipse fill=\"" + std::string(fill) + "\" cx=\"" + num(cx) + "\" cy=\"" + num(cy - distance) +
               "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\" transform=\"rotate(" + num(angle) + " " +
               num(cx) + " " + num(cy) + ")\"/>";
    }
    return out;
}

// `count` pointed petals of `length` and `width` round (cx, cy).
std::string pointedRing(int count, double cx, double cy, double length, double width, const char* fill,
                        double start = 0)
{
    // One petal is drawn upright from two cubic curves, up the right side to the tip and back down
    // the left, and then repeated by rotation. The factors 1.3 and 0.3 widen it low down, and 0.8
    // narrows it towards the tip. The curves stay inside their control points, so the visible
    // petal is slimmer than `width`: 5.6 comes out about 4.8 wide.
    const double w = width / 2;
    const std::string d = std::string("M") + num(cx) + " " + num(cy) + "C" + num(cx + w * 1.3) + " " +
                          num(cy - length * 0.3) + " " + num(cx + w) + " " + num(cy - length * 0.8) + " " + num(cx) +
                          " " + num(cy - length) + "C" + num(cx - w) + " " + num(cy - length * 0.8) + " " +
                          num(cx - w * 1.3) + " " + num(cy - length * 0.3) + " " + num(cx) + " " + num(cy) + "z";
    std::string out;
    for (int i = 0; i < count; ++i) {
        const double angle = start + 360.0 * i / count;
        out += "<path fill=\"" + std::string(fill) + "\" d=\"" + d + "\" transform=\"rotate(" + num(angle) + " " +
               num(cx) + " " + num(cy) + ")\"/>";
    }
    return out;
}

// Six legs: three polylines on the left (`left`), mirrored to the right.
std::string legs(const char* colour, double width, const std::vector<std::string>& left)
{
    // The same elements are written twice, the second time in a group whose matrix maps x to 36 -
    // x and leaves y alone. A leg starting at x = 14 so gets its twin at x = 22. This works only
    // for an insect whose body is centred on x = 18.
    std::string drawn;
    for (const std::string& d : left) {
        drawn += line(colour, width, d);
    }
    return drawn + "<g transform=\"matrix(-1 0 0 1 36 0)\">" + drawn + "</g>";
}

// ---- insects -------------------------------------------------------------------------

std::string dragonfly()
{
    std::string body;
    // The four wings go down first and their veins next, so that the tail, thorax and head cover
    // the wing roots.
    body += ellipse(9.5, 9, 8.2, 2.7, "#BDDDF4", -12) + ellipse(26.5, 9, 8.2, 2.7, "#BDDDF4", 12);
    body += ellipse(10, 14.5, 7.6, 2.4, "#BDDDF4", 16) + ellipse(26, 14.5, 7.6, 2.4, "#BDDDF4", -16);
    body += ellipse(9.5, 9, 6, 0.7, "#88C9F9", -12) + ellipse(26.5, 9, 6, 0.7, "#88C9F9", 12);
    body += ellipse(10, 14.5, 5.5, 0.6, "#88C9F9", 16) + ellipse(26, 14.5, 5.5, 0.6, "#88C9F9", -16);
    body += path("#1C6399", "M16.7 12.5h2.6l-.5 21a.8.8 0 0 1-1.6 0z");
    // Bands across the tail at y = 16, 19, 22, 25, 28 and 31, each one unit high. The step is a
    // whole number, so the double counter gathers no rounding error and the number of bands is
    // certain.
    for (double y = 16; y < 32; y += 3) {
        body += path("#55ACEE", "M16.9 " + num(y) + "h2.2v1h-2.2z");
    }
    body += ellipse(18, 10.5, 2.5, 3.3, "#3B88C3");
    body += circle(16.1, 5.8, 2.2, kDarkLeaf) + circle(19.9, 5.8, 2.2, kDarkLeaf);
    body += circle(15.5, 5.1, 0.6, "#FFFFFF") + circle(19.3, 5.1, 0.6, "#FFFFFF");
    return document(body);
}

std::string moth()
{
    std::string body;
    body += line("#6B4A35", 0.7, "M17.3 8.8C15.5 5.5 13.5 4.2 11 3.6") +
            line("#6B4A35", 0.7, "M18.7 8.8C20.5 5.5 22.5 4.2 25 3.6");
    // The hind wings come before the fore wings, which overlap them. Each right wing is the left
    // one mirrored by hand: its absolute start is 36 - x, and its relative steps have the opposite
    // sign in x.
    body += path("#C9A27E", "M17 16C13 18 8.5 22 9.5 27c1.5 3 5.5.5 7.5-6z") +
            path("#C9A27E", "M19 16c4 2 8.5 6 7.5 11-1.5 3-5.5.5-7.5-6z");
    body += path("#A0785A", "M17 13C12.5 8.5 5.5 5.5 2.3 7.2 1 12.2 4.2 18.5 9.2 19.2 12.5 19.6 15.3 18 17 16z") +
            path("#A0785A", "M19 13c4.5-4.5 11.5-7.5 14.7-5.8 1.3 5-1.9 11.3-6.9 12-3.3.4-6.1-1.2-7.8-3.2z");
    // An eyespot is two circles on one centre, the larger pale one first; in the other order the
    // dark pupil would vanish beneath it.
    body += circle(8.5, 12.3, 2.4, "#FFE8B6") + circle(8.5, 12.3, 1.2, "#662113");
    body += circle(27.5, 12.3, 2.4, "#FFE8B6") + circle(27.5, 12.3, 1.2, "#662113");
    body += circle(12.5, 23.5, 1.2, "#FFE8B6") + circle(23.5, 23.5, 1.2, "#FFE8B6");
    body += ellipse(18, 17, 1.9, 7, "#6B4A35") + circle(18, 9.6, 1.8, "#6B4A35");
    return document(body);
}

std::string firefly()
{
    std::string body;
    // The glow lies beneath everything else, two discs with the brighter one inside, so that only
    // the part around the lamp at the tail shows.
    body += circle(18, 28.5, 7, "#FFF3A8") + circle(18, 28.5, 4.6, "#FFE266");
    body += legs(kDark, 0.9, {"M14 15l-5-3", "M14 18.5l-6 .5", "M14.5 22l-5 4"});
    body += line(kDark, 0.8, "M17 6.5C15.5 3.5 13.5 2.2 11.5 2") + line(kDark, 0.8, "M19 6.5c1.5-3 3.5-4.3 5.5-4.5");
    body += ellipse(12.6, 18, 3.4, 8.5, "#D6E4EC", 18) + ellipse(23.4, 18, 3.4, 8.5, "#D6E4EC", -18);
    body += path("#3A3F44", "M13.2 12Q18 10.2 22.8 12L22 25Q18 27.2 14 25z");
    body += ellipse(18, 28, 3.3, 3.4, kYellow);
    body += ellipse(18, 10, 4.6, 3, kOrange) + circle(18, 10, 1.5, kDark);
    body += ellipse(18, 7, 2, 1.5, kDark);
    return document(body);
}

std::string wasp()
{
    // The outline is kept in a variable because it is used twice, as the clipping shape and as the
    // visible body. The stripes would no longer match the edge if the two differed.
    const std::string abdomen = "M18 15.5c4.5 0 5 6.5 4 10.5-1 4-3 6.5-4 8-1-1.5-3-4-4-8-1-4-.5-10.5 4-10.5z";
    std::string body;
    body += ellipse(11.5, 16, 7.5, 2.3, kWing, 30) + ellipse(24.5, 16, 7.5, 2.3, kWing, -30);
    body += ellipse(12.5, 19, 5, 1.7, "#E1E8ED", 48) + ellipse(23.5, 19, 5, 1.7, "#E1E8ED", -48);
    body += legs(kDark, 0.9, {"M16 10l-5-2-1-3", "M16 12.5l-6 1.5-2 3", "M16.5 14l-4 4-1 4"});
    body += line(kDark, 0.8, "M17 5C15.5 2.5 14 1.6 12.5 1.3") + line(kDark, 0.8, "M19 5c1.5-2.5 3-3.4 4.5-3.7");
    // A clip path uses only the geometry of its shape, so the yellow given here paints nothing;
    // the body itself is drawn by the next line. The id must be unique within one document, which
    // holds as each picture is a document of its own.
    body += "<clipPath id=\"abdomen\">" + path(kYellow, abdomen) + "</clipPath>";
    body += path(kYellow, abdomen);
    // The stripes are plain rectangles from x = 12 to 24, wider than the abdomen, and the clip
    // cuts their ends to its curve. That spares working out where each stripe meets the outline.
    body += "<g clip-path=\"url(#abdomen)\" fill=\"" + std::string(kDark) +
            "\"><path d=\"M12 18.5h12v1.7H12zM12 22.5h12v1.9H12zM12 26.5h12v1.9H12zM12 30.5h12v1.7H12z\"/></g>";
    body += path(kDark, "M17.4 13.5h1.2v2.5h-1.2z");
    body += ellipse(18, 11.5, 2.9, 3.1, kDark) + circle(16.6, 11, 0.6, kYellow) + circle(19.4, 11, 0.6, kYellow);
    body += ellipse(18, 6.5, 3.2, 2.6, kYellow) + ellipse(15.9, 6, 1, 1.6, kDark) + ellipse(20.1, 6, 1, 1.6, kDark);
    return document(body);
}

std::string stagBeetle()
{
    std::string body;
    // The legs are drawn first, so their inner ends disappear under the body.
    body += legs("#3D1C0C", 1, {"M13 16l-5-3-2-4", "M13 21l-6 1-3-1", "M14 25l-5 4-1 4"});
    body += path("#8A4B38", "M16 8c-3-1-5-4-4-7 1.5 2 2 3 3.5 3.2-.9.8 0 1.8 1.5 2.3z") +
            path("#8A4B38", "M20 8c3-1 5-4 4-7-1.5 2-2 3-3.5 3.2.9.8 0 1.8-1.5 2.3z");
    body += path("#8A4B38", "M13.3 3.9l-1.6.6 1.8.9zM22.7 3.9l1.6.6-1.8.9z");
    body += ellipse(18, 8.6, 4, 2.6, "#4A2511");
    body += ellipse(18, 13, 5.6, 3.4, "#5C2D16");
    body += path("#662113", "M12.5 16Q18 14.5 23.5 16 25 26 18 33 11 26 12.5 16z");
    // The seam between the wing cases has to follow the body shape it lies on, and the highlights
    // come after it.
    body += line("#3D1C0C", 0.6, "M18 15.5V32.5");
    body += ellipse(15.4, 21, 1, 4, "#8A4B38") + ellipse(15.5, 12.4, 1.6, 0.8, "#8A4B38");
    return document(body);
}

std::string bumblebee()
{
    // This ellipse has no fill because it serves only as the clip. Its centre and radii must equal
    // those of the yellow ellipse drawn below, or the bands would stick out of the body or stop
    // short of its edge.
    const std::string belly = "<ellipse cx=\"18\" cy=\"21\" rx=\"8.6\" ry=\"10\"/>";
    std::string body;
    body += ellipse(9.2, 11, 6.2, 3.6, kWing, -25) + ellipse(26.8, 11, 6.2, 3.6, kWing, 25);
    body += legs(kDark, 1.1, {"M11 17l-3 1-1 3", "M10 22l-3 2v3", "M11 27l-2 3 .5 3"});
    body += line(kDark, 0.9, "M16.5 6.5C15.5 4 14 2.8 12.5 2.5") + line(kDark, 0.9, "M19.5 6.5c1-2.5 2.5-3.7 4-4");
    body += "<clipPath id=\"belly\">" + belly + "</clipPath>";
    body += ellipse(18, 21, 8.6, 10, kYellow);
    body += "<g clip-path=\"url(#belly)\"><path fill=\"" + std::string(kDark) +
            "\" d=\"M8 16.5h20v3.8H8zM8 23.5h20v3.8H8z\"/><path fill=\"#F5F8FA\" d=\"M8 28.8h20v4H8z\"/></g>";
    body += circle(18, 9.6, 4.2, kDark) + circle(16.3, 8.6, 0.7, "#FFFFFF") + circle(19.7, 8.6, 0.7, "#FFFFFF");
    return document(body);
}

// ---- flowers -------------------------------------------------------------------------

std::string poppy()
{
    std::string body;
    // The stem starts at y = 14, well inside the flower, so that the petals painted later hide its
    // upper end and no gap can show between them.
    body += line(kLeaf, 1.6, "M18 14c.6 8-1 14 0 21");
    body += ellipse(13.8, 27, 4.2, 1.5, kLeaf, -35) + ellipse(22, 23, 3.6, 1.3, kLeaf, 30);
    body += circle(13.8, 8, 5.2, "#DD2E44") + circle(22.2, 8, 5.2, "#DD2E44");
    body += circle(13.8, 14.2, 5.2, "#DD2E44") + circle(22.2, 14.2, 5.2, "#DD2E44");
    body += circle(18, 11.1, 5.4, "#BE1931");
    body += circle(18, 11.1, 3, kDark) + circle(18, 10.6, 1.3, kDarkLeaf);
    return document(body);
}

std::string pansy()
{
    std::string body;
    body += line(kLeaf, 1.6, "M18 22c0 5 1 9 0 13");
    body += ellipse(13, 30, 4, 1.8, kLeaf, -25) + ellipse(23, 31, 4, 1.8, kLeaf, 25);
    // Petals are stacked from the back: the two dark upper ones, then the side ones, then the
    // broad lower one. The markings and the yellow eye lie on top.
    body += ellipse(13, 7.5, 5.2, 5.8, "#744EAA", -15) + ellipse(23, 7.5, 5.2, 5.8, "#744EAA", 15);
    body += circle(9.5, 15, 4.8, "#AA8DD8") + circle(26.5, 15, 4.8, "#AA8DD8");
    body += ellipse(18, 19, 6.4, 5.2, "#AA8DD8");
    body += path("#553788", "M18 14l-4 6 4-1.5 4 1.5zM18 14l-7 1.5 7 .8zM18 14l7 1.5-7 .8z");
    body += circle(18, 14.3, 1.6, kYellow);
    return document(body);
}

std::string forgetMeNot()
{
    std::string body;
    body += line(kLeaf, 1.2, "M18 35c0-6 0-12-6.5-19M18 27c1-5 3-9 7-13M18 25c0-6 .5-11 0-15");
    body += ellipse(13.5, 30.5, 4.5, 1.6, kLeaf, -30) + ellipse(22.5, 29.5, 4.5, 1.6, kLeaf, 30);
    // Centres of the three flowers. The stems above end a little below them, at (11.5, 16), (25,
    // 14) and (18, 10), where the petals cover the ends; a flower that is moved needs its stem
    // moved too.
    const double flowers[3][2] = {{11.5, 14}, {25, 12.5}, {18, 7.5}};
    for (const auto& f : flowers) {
        body += ring(5, f[0], f[1], 2.3, 2.1, 2.1, "#55ACEE");
        body += circle(f[0], f[1], 1.2, kYellow);
    }
    return document(body);
}

std::string daffodil()
{
    std::string body;
    body += path(kLeaf, "M14 35c-1-8-3-14-6-18 4 3 6.5 10 7.5 18zM22 35c1-8 3-13 6-16-4 2.5-6.5 9-7.5 16z");
    body += line(kDarkLeaf, 1.6, "M18 16v19");
    // Six petals stand 60 degrees apart, the first pointing straight up with its tip at (18, 3).
    // The trumpet discs then hide the point where the petals meet.
    body += pointedRing(6, 18, 11, 8, 5.6, "#FFE266", 0);
    body += circle(18, 11, 4, "#FFAC33") + circle(18, 11, 2.6, kOrange);
    return document(body);
}

std::string dandelion()
{
    std::string body;
    body += path(kLeaf, "M17 35l-3-4-3 1 1-3-4-1 3-2-4-2 4-1-2-3 4 1 3 6 1 8zM19 35l3-4 3 1-1-3 4-1-3-2 "
                        "4-2-4-1 2-3-4 1-3 6-1 8z");
    body += line(kLeaf, 1.3, "M18 17v18");
    // The outer ring has 20 petals and the inner one 14, turned by 12 degrees, so that the two
    // rarely line up and the head looks dense.
    body += ring(20, 18, 10, 4.6, 0.9, 3.4, kYellow);
    body += ring(14, 18, 10, 2.6, 0.9, 2.3, "#FFAC33", 12);
    body += circle(18, 10, 1.6, kOrange);
    return document(body);
}

std::string lily()
{
    std::string body;
    body += line(kLeaf, 1.6, "M18 18c-.5 6 .5 12 0 17");
    body += path(kLeaf, "M18 30c-4-1-8-4-10-8 4 1 8 4 10 8zM18 26c4-1 7-4 9-8-4 1-7 4-9 8z");
    // Starting at 30 degrees leaves a gap straight above the centre, where the middle stamen
    // stands. The narrow second ring must have the same count and start, since it draws the stripe
    // along each petal.
    body += pointedRing(6, 18, 11, 10, 6, "#F4ABBA", 30);
    body += pointedRing(6, 18, 11, 7, 1.4, "#EA596E", 30);
    body += line("#99AA38", 0.5, "M18 11l-2.5-4.5M18 11l2.5-4.5M18 11V5.5");
    body += circle(15.5, 6.5, 0.8, "#C1694F") + circle(20.5, 6.5, 0.8, "#C1694F") + circle(18, 5.5, 0.8, "#C1694F");
    return document(body);
}

std::string bluebell()
{
    // The bell is drawn about its own origin, with the dome above it and the scalloped mouth
    // below, so that one path can be placed and tilted for each flower.
    const std::string bell = "M-2.6 0c0-3.2 5.2-3.2 5.2 0l.6 4.2-1.6-.9-1.6 1.1-1.6-1.1-1.6.9z";
    std::string body;
    body += path(kLeaf, "M10 35c-1-7-1-13 1-19 0 6 1 13 1.5 19zM15 35c1-5 3-9 6-11-2 3-3.5 7-4 11z");
    body += line(kDarkLeaf, 1.3, "M12 35c-.5-14 7-28 19-29");
    // Each row holds the x and y of a bell's origin and its tilt in degrees.
    const double bells[4][3] = {{13.8, 17.5, 8}, {17, 11.5, 4}, {22, 8, 0}, {27.5, 7.2, -4}};
    for (const auto& b : bells) {
        // The stalk begins 2.6 above the bell's origin, just over the dome, and rises 1.6 to the
        // arching stem. For the first bell it runs from y = 14.90 to 13.30.
        body += line(kDarkLeaf, 0.7, std::string("M") + num(b[0]) + " " + num(b[1] - 2.6) + "v-1.6");
        // SVG applies the rightmost transform first: the bell is turned about its own origin and
        // then moved. Swapped, the rotation would swing it round the corner of the picture.
        body += "<path fill=\"#5D6DC9\" d=\"" + bell + "\" transform=\"translate(" + num(b[0]) + " " + num(b[1]) +
                ") rotate(" + num(b[2]) + ")\"/>";
    }
    return document(body);
}

std::string lavender()
{
    std::string body;
    body += line("#A6D388", 1.1, "M18 35V9M18 35c-1-8-3-14-7-19M18 35c1-8 3-14 7-19");
    body += path("#A6D388", "M18 34c-3-2-6-2-8-1 2-2 5-2.5 8 1zM18 34c3-2 6-2 8-1-2-2-5-2.5-8 1z");
    // Position of the top of each spike and its tilt. Since the pivot is the top, the tilts of -22
    // and 22 swing the lower ends of the side spikes inwards, towards the stems.
    const double spikes[3][3] = {{18, 2, 0}, {10.5, 8, -22}, {25.5, 8, 22}};
    for (const auto& s : spikes) {
        std::string spike;
        // Five rows of two florets, 1.4 apart, with the right one 0.7 lower than its neighbour.
        // The two colours change sides from row to row, which gives a chequered spike.
        for (int i = 0; i < 5; ++i) {
            const double y = 1.4 * i;
            spike += ellipse(-1, y, 1, 1.5, i % 2 == 0 ? "#9266CC" : "#AA8DD8", -20) +
                     ellipse(1, y + 0.7, 1, 1.5, i % 2 == 0 ? "#AA8DD8" : "#9266CC", 20);
        }
        body += "<g transform=\"translate(" + num(s[0]) + " " + num(s[1]) + ") rotate(" + num(s[2]) + ")\">" +
                spike + "</g>";
    }
    return document(body);
}

std::string buttercup()
{
    std::string body;
    body += line(kLeaf, 1.4, "M17 35c0-8 .5-14 1-20M17.5 26c2-4 5-7 8-8.5");
    body += path(kLeaf, "M17 33c-3-1-7 0-9 2 0-2 1.5-4 3.5-4.5-1-1-1-3 0-4 1.5 1 2.5 2.5 2.5 4 1-1 2.5-1 3 .5z");
    body += circle(26.5, 17.5, 2.2, kYellow) + ellipse(26, 19.2, 2, 1, kLeaf, -20);
    // Five round petals overlap into one flower; the small pale ellipses of the second ring are
    // turned by 8 degrees and sit near the rim as highlights.
    body += ring(5, 17.5, 10, 3.9, 3.8, 3.8, kYellow);
    body += ring(5, 17.5, 10, 4.6, 1.5, 1.2, "#FFE266", 8);
    body += circle(17.5, 10, 2.2, kOrange) + circle(17.5, 10, 1, "#C1694F");
    return document(body);
}

// ---- fruits ----------------------------------------------------------------------------

// A slice of melon: a crescent of orange flesh on its green rind.
std::string melonSlice()
{
    std::string body;
    // Three crescents of the same form, each slightly smaller than the one before, leave the dark
    // and the pale rind visible as thin bands along the lower edge.
    body += path(kLeaf, "M1.5 10Q18 44 34.5 10Q18 21 1.5 10z");
    body += path("#A6D388", "M3.2 11Q18 39.5 32.8 11Q18 20.5 3.2 11z");
    body += path("#FFAC33", "M4.6 11.6Q18 36.5 31.4 11.6Q18 20.6 4.6 11.6z");
    for (int i = 0; i < 7; ++i) {
        // Dividing i + 1 by 8 spreads seven seeds from 1/8 to 7/8, clear of the pointed ends. They
        // lie on a parabola, lowest in the middle: t = 1/8 gives x = 9, y = 20.56 and a tilt of
        // -36 degrees, while t = 1/2 gives x = 18, y = 24.5 and no tilt.
        const double t = (i + 1) / 8.0;
        const double x = 6 + 24 * t;
        const double y = 17.5 + 7 * (1 - (2 * t - 1) * (2 * t - 1));
        body += ellipse(x, y, 0.5, 1, "#FFE8B6", (x - 18) * 4);
    }
    return document(body);
}

// Half a papaya: orange flesh in its skin, black seeds in the hollow.
std::string papaya()
{
    std::string body;
    // Skin, flesh and hollow share the tilt of 35 degrees; change it in all three together, and
    // move the seeds below with it.
    body += ellipse(18, 18, 9.5, 17, "#A6D388", 35);
    body += ellipse(18, 18, 8.2, 15.6, kOrange, 35);
    body += ellipse(18.3, 17.6, 3.6, 8.5, "#FFAC33", 35);
    const double seeds[9][2] = {{14, 23}, {15.5, 21.5}, {17, 20}, {18.5, 18.5}, {20, 17},
                                {21.5, 15.5}, {16.5, 22.5}, {19.5, 19}, {22.5, 13.5}};
    for (const auto& seed : seeds) {
        body += circle(seed[0], seed[1], 0.9, kDark);
    }
    return document(body);
}

// ---- recoloured pictures of the set ----------------------------------------------------

struct Recolour {
    // Passed to artwork::fileText to get the original's SVG text.
    const char* base;                                     // the set's picture
    // Compared as plain text, so case and notation must agree with the file: "#dd2e44" would not
    // match "#DD2E44". A colour that does not occur is passed over without notice.
    std::vector<std::pair<std::string, std::string>> to; // colour → new colour, as written in its file
};

// Built on the first call and kept until the program ends, so the references handed out stay
// valid.
const std::map<std::string, Recolour>& recolours()
{
    static const std::map<std::string, Recolour> table = {
        // The set's "bird" is red all over; blue it is a bluebird, yellow a canary.
        {"own-bluebird", {"1f426", {{"#DD2E44", "#3B88C3"}, {"#A0041E", "#1C6399"}}}},
        {"own-canary", {"1f426", {{"#DD2E44", "#FFCC4D"}, {"#A0041E", "#F4900C"}, {"#FFAC33", "#F4ABBA"}}}},
        // A scarlet macaw: the parrot's greens turned red and yellow, its blue kept.
        {"own-macaw", {"1f99c", {{"#77B255", "#DD2E44"}, {"#5C913B", "#FFCC4D"}}}},
        // Black swans have black plumage and a red beak.
        {"own-black-swan",
         {"1f9a2", {{"#E1E8ED", "#31373D"}, {"#CCD6DD", "#14171A"}, {"#F4900C", "#DD2E44"}, {"#292F33", "#F5F8FA"}}}},
        // The cricket in a grasshopper's greens.
        {"own-grasshopper", {"1f997", {{"#A78E81", "#77B255"}, {"#846659", "#5C913B"}, {"#CAB8AC", "#A6D388"}}}},
        // The blue butterfly in a monarch's orange.
        {"own-monarch", {"1f98b", {{"#55ACEE", "#FFAC33"}, {"#1C6399", "#F4900C"}}}},
        // The sheep with black wool.
        {"own-black-sheep", {"1f411", {{"#E1E8ED", "#4B535C"}}}},
    };
    return table;
}

// The base picture with each fill colour of the table swapped, all in one pass (so that a
// colour one swap writes is never swapped again).
std::string recoloured(const Recolour& recolour)
{
    // The original text is only read, and the result grows in `out`. As the search never looks at
    // `out`, a replacement colour cannot be matched again.
    const std::string svg = artwork::fileText(recolour.base);
    const std::string fill = "fill=\"";
    std::string out;
    // Index of the first character not yet copied. Text between two swaps is copied in one piece
    // when the next swap is made.
    std::size_t done = 0;
    // Only colours in a double-quoted fill attribute are found; a stroke, or a fill inside a style
    // attribute, keeps its colour.
    for (std::size_t at = svg.find(fill); at != std::string::npos; at = svg.find(fill, at + 1)) {
        const std::size_t colourAt = at + fill.size();
        const std::size_t end = svg.find('"', colourAt);
        // An attribute without a closing quote ends the search, but the rest of the text is still
        // copied below.
        if (end == std::string::npos) {
            break;
        }
        const std::string colour = svg.substr(colourAt, end - colourAt);
        for (const auto& [from, to] : recolour.to) {
            if (colour == from) {
                // Copies up to the opening quote, adds the new colour and resumes at the closing
                // quote. In a text starting with <path fill="#DD2E44", the colour begins at 12 and
                // its closing quote is at 19: characters 0 to 11 are copied, the new colour
                // follows, and `done` becomes 19.
                out.append(svg, done, colourAt - done).append(to);
                done = end;
                break;
            }
        }
    }
    // Copies what follows the last swap. With no swap at all, `done` is still 0 and the picture
    // comes back unchanged.
    return out.append(svg, done, std::string::npos);
}

// The values are functions, not finished text, so looking up one code composes just that picture.
// A new drawing is reachable only once it has an entry here.
const std::map<std::string, std::function<std::string()>>& drawings()
{
    static const std::map<std::string, std::function<std::string()>> table = {
        {"own-dragonfly", dragonfly}, {"own-moth", moth},           {"own-firefly", firefly},
        {"own-wasp", wasp},           {"own-stag-beetle", stagBeetle}, {"own-bumblebee", bumblebee},
        {"own-poppy", poppy},         {"own-pansy", pansy},         {"own-forget-me-not", forgetMeNot},
        {"own-daffodil", daffodil},   {"own-dandelion", dandelion}, {"own-lily", lily},
        {"own-bluebell", bluebell},   {"own-lavender", lavender},   {"own-buttercup", buttercup},
        {"own-melon", melonSlice},    {"own-papaya", papaya},
    };
    return table;
}

} // namespace

std::optional<std::string> svgFor(const std::string& code)
{
    // A code present in both tables would be served from this one, and its recolour entry would
    // never be used.
    if (const auto drawing = drawings().find(code); drawing != drawings().end()) {
        return drawing->second();
    }
    if (const auto recolour = recolours().find(code); recolour != recolours().end()) {
        return recoloured(recolour->second);
    }
    return std::nullopt;
}

} // namespace ownart
