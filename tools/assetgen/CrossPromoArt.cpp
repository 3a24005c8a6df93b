/*
 * Paints two pictures for the cross-promotion popup and hands each to the sink as a PNG: a banner
 * for one sibling app and a green download pill. A single row number picks the banner's title,
 * colour, icon and tagline, which keeps them about the same app. The banner is laid out in fixed
 * pixels and painted back to front on one canvas, so moving one element can make it collide with
 * another.
 */
#include "CrossPromoArt.h"

#include <cmath>

#include "AppIcon.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Shapes.h"
#include "Typeface.h"
#include "Widgets.h"
#include "Words.h"

namespace {

constexpr int kBannerWidth = 760;
constexpr int kBannerHeight = 460;
constexpr int kDownloadWidth = 260;
constexpr int kDownloadHeight = 84;
constexpr int kSiblingRow = 0;

void drawBanner(AssetSink& sink, const Typeface& font)
{
    const double w = kBannerWidth;
    const double h = kBannerHeight;
    const words::App& app = words::app(kSiblingRow);
    const Colour colour = Colour::hex(app.colour);
    Canvas canvas(kBannerWidth, kBannerHeight);
    cairo_t* cr = canvas.cr();
    widgets::paintPanel(cr, w, h, 40, colour.lighter(0.82), colour.darker(0.25), 10);
    paintAppIcon(cr, font, kSiblingRow, 40, 36, 120);
    TextStyle title;
    title.size = 64;
    title.fill = colour;
    title.outline = kWhite;
    title.outlineWidth = 5;
    // With the icon taking x = 40 to 160, the title is centred on 180 + 540 / 2 = 450.
    font.draw(cr, app.title, 180 + (w - 220) / 2, 80, title);
    TextStyle tagline;
    tagline.size = 26;
    tagline.fill = kInk;
    // Up to three lines fit between the title and the download button's place.
    const auto lines = font.wrap(cr, words::tagline(kSiblingRow), 26, 400);
    // The lines are centred on x = 250, so a width of 400 reaches from 50 to 450, just short of
    // the leftmost marble's edge at 500 - 40 = 460. A wider tagline would run under the heap,
    // which is painted later.
    if (lines.size() > 3 || font.widest(cr, lines, 26) > 400) {
        sink.fail("0_crossPromotion/banner_MBT.png: the tagline does not fit in three lines of 400 pixels");
    }
    font.drawLines(cr, lines, 250, 215, 34, tagline);
    const std::string makers = words::text("banner_MBT.note");
    TextStyle note;
    note.size = font.fit(cr, makers, w - 80, 30, 22);
    note.fill = colour.darker(0.3);
    font.draw(cr, makers, w / 2, h - 34, note);
    // A heap of marbles on the right; the lower left stays free for the download button.
    const Colour marbles[] = {Colour::hex(0xFF595E), Colour::hex(0xFFCA3A), Colour::hex(0x8AC926),
                              Colour::hex(0x1982C4), Colour::hex(0xF15BB5), Colour::hex(0x00BBF9)};
    const double spots[][3] = {{560, 300, 56}, {650, 320, 48}, {610, 230, 44}, {500, 360, 40},
                               {690, 240, 34}, {600, 370, 36}};
    for (int i = 0; i < 6; ++i) {
        const double x = spots[i][0], y = spots[i][1], r = spots[i][2];
        traceEllipse(cr, x, y, r, r);
        marbles[i].darker(0.3).use(cr);
        cairo_fill(cr);
        // The smaller disc leaves 4 pixels of the darker one showing as a rim. Each marble covers
        // the ones before it, so the order of `spots` is the stacking order.
        traceEllipse(cr, x, y, r - 4, r - 4);
        marbles[i].use(cr);
        cairo_fill(cr);
        traceEllipse(cr, x - r * 0.32, y - r * 0.34, r * 0.26, r * 0.18);
        kWhite.use(cr, 0.7);
        cairo_fill(cr);
    }
    sink.savePng("0_crossPromotion/banner_MBT.png", canvas);
}

void drawDownload(AssetSink& sink, const Typeface& font)
{
    Canvas canvas(kDownloadWidth, kDownloadHeight);
    widgets::paintPill(canvas.cr(), font, kDownloadWidth, kDownloadHeight, Colour::hex(0x2DC653),
                       words::text("bn_MBT_download"), widgets::download);
    sink.savePng("0_crossPromotion/bn_MBT_download.png", canvas);
}

} // namespace

void drawCrossPromotion(AssetSink& sink, const Typeface& font)
{
    drawBanner(sink, font);
    drawDownload(sink, font);
}
