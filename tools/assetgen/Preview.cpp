/*
 * Composes mock-ups of the game's screens from the finished PNG files of a pack, so that art can
 * be judged in place. Each screen function loads its pictures through Picture and positions them
 * in a 1080x640 design space with y pointing up, mostly by shares of the pictures' own sizes.
 * Later drawing covers earlier drawing, and several screens are built by painting a panel over
 * another screen. writePreviews runs them all; the puzzle mock-ups have to be on disk before the
 * contact sheet, which reads them back.
 */
#include "Preview.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <cairo.h>

#include "AssetSink.h"
#include "Canvas.h"
#include "Typeface.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

constexpr double kW = 1080;
constexpr double kH = 640;

// One picture of the pack, loaded on demand; a missing one draws nothing.
class Picture {
public:
    // Cairo returns an error surface rather than null when loading fails, so surface_ can be
    // queried and destroyed either way.
    Picture(const AssetSink& pack, const std::string& name)
        : surface_(cairo_image_surface_create_from_png(pack.pathFor(name).c_str()))
    {
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    // The destructor releases the surface, so a copy would release it twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    // Zero for a picture that did not load; positions derived from its size then collapse towards
    // their anchor instead of failing.
    double width() const { return ok() ? cairo_image_surface_get_width(surface_) : 0; }
    double height() const { return ok() ? cairo_image_surface_get_height(surface_) : 0; }

    /// Draws the picture centred on the design point (x, y) (y up) at `scale`.
    void drawAt(cairo_t* cr, double x, double y, double scale = 1.0, double canvasHeight = kH) const
    {
        // An error surface used as the source would put the whole cairo context into an error
        // state, and nothing after it would be drawn.
        if (!ok()) {
            return;
        }
        cairo_save(cr);
        // Cairo's y points down, so it is flipped here: y = 540 lands 100 below the top of a 640
        // canvas. The origin moves to the target point before scaling, which keeps the picture
        // centred there at any scale.
        cairo_translate(cr, x, canvasHeight - y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, surface_, -width() / 2, -height() / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    cairo_surface_t* surface_;
};

std::string puzzleFile(const std::string& outDir, int c, int l)
{
    // Shared by previewPuzzle, which writes the file, and contactSheet, which reads it.
    return outDir + "/puzzle_" + std::to_string(c) + "_" + std::to_string(l) + ".png";
}

void previewPuzzle(const AssetSink& pack, const std::string& outDir, int c, int l)
{
    Canvas canvas(static_cast<int>(kW), static_cast<int>(kH), true);
    cairo_t* cr = canvas.cr();
    const Picture background(pack, LevelCatalogue::backgroundPicture(c, l));
    background.drawAt(cr, kW / 2, kH / 2);
    const Picture home(pack, "common/bn_home.png");
    // A centre at size / 1.5 from both edges leaves a gap of a sixth of the button, the same spot
    // the layout solver keeps clear.
    home.drawAt(cr, home.width() / 1.5, kH - home.height() / 1.5);
    const Picture box(pack, "common/box.png");
    const double boxX = kW - box.width() / 2;
    const double boxY = kH - box.height() / 2;
    box.drawAt(cr, boxX, boxY);
    const LevelRecord& record = LevelCatalogue::record(c, l);
    for (int n = 1; n <= LevelCatalogue::kPieces; ++n) {
        // The background's real size goes in because the outline offsets are shares of it.
        const engine::Vec2 at = LevelCatalogue::placeAt({static_cast<float>(kW), static_cast<float>(kH)},
                                                        {static_cast<float>(background.width()),
                                                         static_cast<float>(background.height())},
                                                        record.outlineOffsets[static_cast<std::size_t>(n - 1)]);
        // Shows a half-played puzzle: pieces 1 to 3 already lie in place, the others are still
        // outlines.
        if (n <= 3) {
            Picture(pack, LevelCatalogue::piecePicture(c, l, n)).drawAt(cr, at.x, at.y);
        } else {
            Picture(pack, LevelCatalogue::outlinePicture(c, l, n)).drawAt(cr, at.x, at.y);
        }
    }
    // Piece 4 waits in the box at its box scale. The scales count from 0, hence index 3, and it is
    // drawn last to lie on top of the box.
    Picture(pack, LevelCatalogue::piecePicture(c, l, 4)).drawAt(cr, boxX, boxY, record.boxScales[3]);
    canvas.writePng(puzzleFile(outDir, c, l));
}

// All 24 puzzle mock-ups at a third of their size on one sheet, category by row pair.
void contactSheet(const std::string& outDir)
{
    constexpr double kScale = 1.0 / 3;
    constexpr int kColumns = 6;
    const int cellW = static_cast<int>(kW * kScale);
    // 640 / 3 is cut down to 213, so cells are 360x213 and the sheet is 2160x852.
    const int cellH = static_cast<int>(kH * kScale);
    Canvas sheet(cellW * kColumns, cellH * 4, true);
    for (int i = 0; i < 24; ++i) {
        // Six columns hold two categories of three levels: i = 7 is category 3, level 2, in the
        // second column of the second row.
        cairo_surface_t* shot = cairo_image_surface_create_from_png(puzzleFile(outDir, i / 3 + 1, i % 3 + 1).c_str());
        cairo_save(sheet.cr());
        // Translating before scaling keeps the cell offsets in sheet pixels.
        cairo_translate(sheet.cr(), (i % kColumns) * cellW, (i / kColumns) * cellH);
        cairo_scale(sheet.cr(), kScale, kScale);
        cairo_set_source_surface(sheet.cr(), shot, 0, 0);
        cairo_paint(sheet.cr());
        cairo_restore(sheet.cr());
        cairo_surface_destroy(shot);
    }
    sheet.writePng(outDir + "/puzzles.png");
}


// Text the game letters itself, centred on the design point (x, y).
void label(cairo_t* cr, const Typeface& font, const std::string& text, double x, double y, double size, Colour colour)
{
    TextStyle style;
    style.size = size;
    style.fill = colour;
    // Flips y as Picture::drawAt does, so labels and pictures share one set of coordinates.
    font.draw(cr, text, x, kH - y, style);
}

const Colour kLabelGrey = Colour::hex(0x666666);

void previewMainMenu(const AssetSink& pack, cairo_t* cr)
{
    const Picture background(pack, "mainMenu/bg_mainMenu.png");
    const double bgW = background.width(), bgH = background.height();
    background.drawAt(cr, kW / 2, kH / 2);
    Picture(pack, "mainMenu/title.png").drawAt(cr, kW / 2, kH / 2 + 0.15 * bgH);
    Picture(pack, "mainMenu/plane.png").drawAt(cr, kW / 2 + 0.26 * bgW, kH / 2 - 0.24 * bgH);
    Picture(pack, "mainMenu/bn_play.png").drawAt(cr, kW / 2, kH / 2 - 0.17 * bgH);
    // Loaded before the holder is drawn, because the showcase's size places both of them in the
    // bottom left corner.
    const Picture showcase(pack, "mainMenu/appShowcase/appShowcase_1.png");
    Picture(pack, "mainMenu/holder.png").drawAt(cr, showcase.width() / 2, showcase.height() / 2);
    showcase.drawAt(cr, showcase.width() / 2, showcase.height() / 2);
    const Picture info(pack, "mainMenu/bn_info.png");
    info.drawAt(cr, info.width() / 2, kH - info.height() / 2);
}

void previewGate(const AssetSink& pack, cairo_t* cr, const Typeface& font)
{
    // Goes over whatever the canvas already holds, so the screen behind the gate must be painted
    // first.
    Picture(pack, "0_childLock/base/bg_black.png").drawAt(cr, kW / 2, kH / 2, 2.0);
    const Picture base(pack, "0_childLock/base/base_blue.png");
    const double bw = base.width(), bh = base.height();
    base.drawAt(cr, kW / 2, kH / 2);
    const Picture close(pack, "0_childLock/bn_close/bn_close_0.png");
    // The centre lies just inside the panel's top right corner, so more than a third of the button
    // sticks out on both sides.
    close.drawAt(cr, kW / 2 + bw / 2 - 0.12 * close.width(), kH / 2 + bh / 2 - close.height() / 7.5);
    const Picture one(pack, "0_childLock/bn_blue/bn_blue_1_0.png");
    const double dw = one.width(), dh = one.height();
    // Rows are 1.3 button heights apart, matching the column step of 1.3 widths below.
    const double rows[] = {kH / 2 - 0.2 * dh, kH / 2 - 1.5 * dh, kH / 2 - 2.8 * dh};
    for (int d = 1; d <= 9; ++d) {
        // Digits run left to right, then down: 6 gives column (5 % 3 - 1) = 1, right of centre,
        // and row 5 / 3 = 1, the middle one.
        const double x = kW / 2 + ((d - 1) % 3 - 1) * 1.3 * dw;
        // One digit uses its other state picture, so both states can be compared on one screen.
        const std::string state = d == 5 ? "_1" : "_0";
        Picture(pack, "0_childLock/bn_blue/bn_blue_" + std::to_string(d) + state + ".png")
            .drawAt(cr, x, rows[(d - 1) / 3]);
    }
    const char* typed[] = {"4", "1", ""};
    for (int k = 0; k < 3; ++k) {
        const double x = kW / 2 + (k - 1) * 1.3 * dw;
        Picture(pack, "0_childLock/bn_blue/bn_blue_0.png").drawAt(cr, x, kH / 2 + 0.9 * dh);
        // The text size follows the design width: 1080 / 1920 * 80 = 45.
        label(cr, font, typed[k], x, kH / 2 + 0.9 * dh, kW / 1920 * 80, kLabelGrey);
    }
    label(cr, font, "four, one, seven", kW / 2, kH / 2 - bh / 2 + 0.74 * bh, kW / 1920 * 55, kLabelGrey);
}

void previewSelection(const AssetSink& pack, cairo_t* cr, double scrollShare)
{
    const Picture background(pack, "selection/bg_selection.png");
    background.drawAt(cr, kW / 2, kH / 2);
    const Picture back(pack, "common/bn_back.png");
    const double stripWidth = background.width() * 5.25;
    // A share of 0 shows the start of the strip and 1 its far end, where the strip's right edge
    // meets the screen's.
    const double offset = scrollShare * (stripWidth - kW);
    const Picture caption1(pack, "selection/text_1.png");
    // Every caption takes its height from the first one, which keeps the row level even if the
    // pictures differ.
    const double captionY = kH * 0.56 - caption1.height() * 4.4;
    double x = 0;
    for (int k = 1; k <= 8; ++k) {
        const Picture button(pack, "selection/category_" + std::to_string(k) + "_1.png");
        // x is the button's centre on the unscrolled strip. With a back button 100 wide and
        // category buttons 300 wide, the centres are 250, 650 and 1050, so 100 stays free before
        // the first and between neighbours.
        x = k == 1 ? back.width() + button.width() * 0.5 : x + back.width() + button.width();
        // Puts the button's lower edge a tenth of a caption height above the caption.
        const double y = captionY + caption1.height() * 0.6 + button.height() * 0.5;
        button.drawAt(cr, x - offset, y);
        Picture(pack, "selection/text_" + std::to_string(k) + ".png").drawAt(cr, x - offset, captionY);
    }
    // Drawn without the offset and after the strip, so it stays put and on top while the
    // categories scroll.
    back.drawAt(cr, back.width() / 1.5, kH - back.height() / 1.5);
}

void previewCrossPromotion(const AssetSink& pack, cairo_t* cr)
{
    // The banner lies over the selection screen, which therefore has to be painted first.
    previewSelection(pack, cr, 0);
    Picture(pack, "0_childLock/base/bg_black.png").drawAt(cr, kW / 2, kH / 2, 2.0);
    const Picture banner(pack, "0_crossPromotion/banner_MBT.png");
    const double bw = banner.width(), bh = banner.height();
    banner.drawAt(cr, kW / 2, kH / 2);
    Picture(pack, "0_crossPromotion/bn_MBT_download.png").drawAt(cr, kW / 2 - 0.224 * bw, kH / 2 - 0.245 * bh);
    const Picture close(pack, "0_childLock/bn_close/bn_close_0.png");
    close.drawAt(cr, kW / 2 + bw / 2 - 0.12 * close.width(), kH / 2 + bh / 2 - close.height() / 7.5);
}

// `right` is the file name of the bottom right button, the one that differs between the two
// screens sharing these corners.
void previewCornerButtons(const AssetSink& pack, cairo_t* cr, const std::string& right)
{
    const Picture privacy(pack, "0_moreSection/buttons/bn_privacy.png");
    privacy.drawAt(cr, privacy.width() / 2, privacy.height() / 2);
    const Picture other(pack, "0_moreSection/buttons/" + right);
    other.drawAt(cr, kW - other.width() / 2, other.height() / 2);
    const Picture close(pack, "0_moreSection/buttons/bn_close.png");
    // The centre is a full button size from the edges, leaving half a button free on both sides.
    close.drawAt(cr, kW - close.width(), kH - close.height());
}

void previewFocusAreas(const AssetSink& pack, cairo_t* cr, int chosen)
{
    const Picture background(pack, "0_moreSection/bgs/bg_focusArea_" + std::to_string(chosen) + ".png");
    const double bw = background.width(), bh = background.height();
    background.drawAt(cr, kW / 2, kH / 2);
    previewCornerButtons(pack, cr, "bn_more.png");
    // Centres as shares of the background's size, clockwise from the upper left; entry n - 1
    // belongs to button n.
    const double ring[6][2] = {{-0.18, 0.322}, {0.18, 0.322}, {0.306, 0}, {0.18, -0.322}, {-0.18, -0.322}, {-0.306, 0}};
    for (int n = 1; n <= 6; ++n) {
        // `chosen` selects both the background and the one button in its other state, so it has to
        // be from 1 to 6 for the two to agree.
        const std::string state = n == chosen ? "_1" : "_0";
        Picture(pack, "0_moreSection/buttons/bn_focusArea_" + std::to_string(n) + state + ".png")
            .drawAt(cr, kW / 2 + ring[n - 1][0] * bw, kH / 2 + ring[n - 1][1] * bh);
    }
}

void previewRateUs(const AssetSink& pack, cairo_t* cr, const Typeface& font)
{
    previewFocusAreas(pack, cr, 1);
    Picture(pack, "0_childLock/base/bg_black.png").drawAt(cr, kW / 2, kH / 2);
    const Picture base(pack, "0_moreSection/rateUs/rateus_base.png");
    base.drawAt(cr, kW / 2, kH / 2);
    const double bottom = kH / 2 - base.height() / 2;
    const Picture heading(pack, "0_moreSection/rateUs/rateus_text.png");
    // From here heights are measured up from the panel's bottom edge; the heading's top is flush
    // with the panel's top.
    const double headingY = base.height() - heading.height() / 2;
    heading.drawAt(cr, kW / 2, bottom + headingY);
    // Between items, y is the lower edge of the one just placed.
    double y = headingY - heading.height() / 2;
    double gap = 0;
    const char* stems[] = {"bn_rateus", "bn_later", "bn_never"};
    const char* texts[] = {"RATE US", "LATER", "NEVER"};
    for (int i = 0; i < 3; ++i) {
        const Picture button(pack, std::string("0_moreSection/rateUs/") + stems[i] + "_1.png");
        // With buttons 60 high and y starting at 200, the centres are 170, 100 and 30: the first
        // touches the heading, and the later ones are 10 apart.
        y -= button.height() / 2 + gap;
        button.drawAt(cr, kW / 2, bottom + y);
        // The text sits slightly right of and below the button's centre, at 0.57 of its width and
        // 1 / 2.2 of its height.
        label(cr, font, texts[i], kW / 2 - button.width() / 2 + 0.57 * button.width(),
              bottom + y - button.height() / 2 + button.height() / 2.2, kW / 1920 * 70, kWhite);
        // Set once, after the first button, and kept for the rest.
        gap = i == 0 ? button.height() / 6 : gap;
        y -= button.height() / 2;
    }
}

void previewMoreApps(const AssetSink& pack, cairo_t* cr)
{
    Picture(pack, "0_moreSection/bgs/bg_moreApps.png").drawAt(cr, kW / 2, kH / 2);
    const Picture close(pack, "0_moreSection/buttons/bn_close.png");
    const double c = close.height();
    const Picture first(pack, "0_moreSection/apps/ma_1.png");
    // Rows are drawn at 1.2, but width() and height() give unscaled sizes, so every measure in
    // this function carries the factor itself.
    const double pw = first.width() * 1.2, ph = first.height() * 1.2;
    const double rowH = ph * 1.1;
    const double left = kW / 2 - pw / 2;
    cairo_save(cr);
    // The list may show only between the bands at top and bottom, each as high as the close
    // button. The top edge, kH - c with y up, becomes c in cairo's terms.
    cairo_rectangle(cr, left, kH - (kH - c), pw, kH - 2 * c);
    cairo_clip(cr);
    const bool amazon[] = {true, false, false, false, true, true, false, true, true, true};
    for (int i = 0; i < 10; ++i) {
        // With c = 60 and rows 100 high, the first row covers 470 to 570, a tenth of a row below
        // the clip's top at 580. Rows that run past the bottom are cut off by the clip.
        const double rowBottom = (kH - c) - (i + 1) * rowH;
        const Picture row(pack, "0_moreSection/apps/ma_" + std::to_string(i + 1) + ".png");
        row.drawAt(cr, left + pw / 2, rowBottom + ph / 2, 1.2);
        // Rows 4 and 7 carry a badge in place of store buttons, so their entries in `amazon` are
        // not read.
        if (i == 3 || i == 6) {
            const Picture badge(pack, i == 3 ? "0_moreSection/buttons/bn_comingsoonWren.png"
                                             : "0_moreSection/buttons/bn_comingsoonTessel.png");
            badge.drawAt(cr, left + pw - 0.6 * badge.width() * 1.2, rowBottom + 1.5 * badge.height() * 1.2, 1.2);
            continue;
        }
        const Picture play(pack, "0_moreSection/buttons/bn_googlePlay.png");
        const double bw = play.width() * 1.2, bh = play.height() * 1.2;
        // A centre 0.6 widths in from the row's right edge leaves a tenth of the button free.
        const double mx = left + pw - 0.6 * bw;
        play.drawAt(cr, mx, rowBottom + 0.85 * bh, 1.2);
        if (amazon[i]) {
            const Picture second(pack, "0_moreSection/buttons/bn_amazon.png");
            // Stands left of the first store button, with a gap of a tenth of its own width.
            second.drawAt(cr, mx - bw / 2 - 0.6 * second.width() * 1.2, rowBottom + 0.85 * second.height() * 1.2, 1.2);
        }
    }
    // Lifts the clip; the corner buttons lie outside the list and would be cut away otherwise.
    cairo_restore(cr);
    previewCornerButtons(pack, cr, "bn_info.png");
}

// Writes one mock-up drawn by `paint` as outDir/name.png.
template <typename Paint>
void screen(const std::string& outDir, const std::string& name, Paint paint)
{
    // Each screen starts on a fresh canvas, so `paint` has to draw everything, including any
    // screen that lies behind.
    Canvas canvas(static_cast<int>(kW), static_cast<int>(kH), true);
    paint(canvas.cr());
    canvas.writePng(outDir + "/" + name + ".png");
}

} // namespace

int writePreviews(const std::string& packDir, const std::string& outDir, const Typeface& font)
{
    // This overload throws when the folder cannot be created, so nothing is drawn in that case.
    std::filesystem::create_directories(outDir);
    // Serves here only to turn picture names into paths inside the pack folder.
    const AssetSink pack(packDir);
    int written = 0;
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            previewPuzzle(pack, outDir, c, l);
            ++written;
        }
    }
    // Has to follow the loop above, since it loads the files that loop has just written.
    contactSheet(outDir);
    screen(outDir, "mainMenu", [&](cairo_t* cr) { previewMainMenu(pack, cr); });
    screen(outDir, "gate", [&](cairo_t* cr) {
        // Supplies the backdrop that previewGate does not draw itself.
        previewMainMenu(pack, cr);
        previewGate(pack, cr, font);
    });
    screen(outDir, "selection", [&](cairo_t* cr) { previewSelection(pack, cr, 0); });
    // Scrolls the strip by 42 % of its travel, to check categories that the unscrolled screen
    // cannot show.
    screen(outDir, "selection_4", [&](cairo_t* cr) { previewSelection(pack, cr, 0.422); });
    screen(outDir, "crossPromotion", [&](cairo_t* cr) { previewCrossPromotion(pack, cr); });
    screen(outDir, "focusAreas", [&](cairo_t* cr) { previewFocusAreas(pack, cr, 3); });
    screen(outDir, "rateUs", [&](cairo_t* cr) { previewRateUs(pack, cr, font); });
    screen(outDir, "moreApps", [&](cairo_t* cr) { previewMoreApps(pack, cr); });
    // The nine are the contact sheet and the eight named screens; adding a screen means raising
    // this number.
    return written + 9;
}
