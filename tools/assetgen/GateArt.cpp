/*
 * Paints the pictures of a keypad gate and saves each under a fixed name: a dimming backdrop, a
 * panel with heading and prompt, a close button, digit keys and an answer slot. The panel holds
 * only the tray for the keys, which are separate pictures, so both take their measures from the
 * same key size. Buttons come in pairs whose names end in 0 for raised and 1 for pressed.
 */
#include "GateArt.h"

#include <string>

#include "ArtSizes.h"
#include "AssetSink.h"
#include "Canvas.h"
#include "Shapes.h"
#include "Typeface.h"
#include "Widgets.h"
#include "Words.h"

namespace {

const Colour kGateBlue = Colour::hex(0x2F80ED);
const Colour kPanelBlue = Colour::hex(0xCFE6FF);

void drawBackdrop(AssetSink& sink)
{
    Canvas canvas(kBackdropWidth, kBackdropHeight);
    cairo_set_source_rgba(canvas.cr(), 0, 0, 0, 0.6);
    cairo_paint(canvas.cr());
    sink.savePng("0_childLock/base/bg_black.png", canvas);
}

void drawPanel(AssetSink& sink, const Typeface& font)
{
    const double w = kGatePanelWidth;
    const double h = kGatePanelHeight;
    Canvas canvas(kGatePanelWidth, kGatePanelHeight);
    cairo_t* cr = canvas.cr();
    widgets::paintPanel(cr, w, h, 36, kPanelBlue, kGateBlue.darker(0.25), 8);
    // The keypad's tray, from just above the top row of keys to below the bottom one.
    const double rowTop = h / 2 + 0.2 * kDigitHeight - kDigitHeight / 2.0 - 14;
    // Key centres are taken to be 1.3 key sizes apart, so three columns span 2.6 + 1 = 3.6 key
    // widths, and the tray adds 16 pixels on either side. For a key 100 wide, it starts 196 left
    // of the middle and is 392 wide. The rows centre 0.2, 1.5 and 2.8 key heights below the
    // panel's middle, with 14 pixels to spare above and below.
    traceRoundedRect(cr, w / 2 - 1.3 * kDigitWidth - kDigitWidth / 2.0 - 16, rowTop,
                     2.6 * kDigitWidth + kDigitWidth + 32, 2.6 * kDigitHeight + kDigitHeight + 28, 22);
    kPanelBlue.darker(0.08).use(cr);
    cairo_fill(cr);
    // Both lines shrink to fit their width when a language's words are longer.
    const std::string title = words::text("base_blue.heading");
    const std::string prompt = words::text("base_blue.prompt");
    TextStyle heading;
    heading.outline = kGateBlue.darker(0.35);
    heading.outlineWidth = 3;
    traceRoundedRect(cr, 60, h * 0.08 - 26, w - 120, 58, 29);
    kGateBlue.use(cr);
    cairo_fill(cr);
    widgets::lock(cr, 98, h * 0.08 + 2, 40);
    // Clear of the lock (its right edge near 116) on the left, as far from the right end.
    heading.size = font.fit(cr, title, w - 2 * 116, 40, 38);
    // The bar starts at h * 0.08 - 26 and is 58 high, which puts its middle at h * 0.08 + 3.
    font.draw(cr, title, w / 2, h * 0.08 + 3, heading);
    TextStyle hint;
    hint.size = font.fit(cr, prompt, w - 60, 30, 24);
    hint.fill = kGateBlue.darker(0.45);
    font.draw(cr, prompt, w / 2, h * 0.17, hint);
    sink.savePng("0_childLock/base/base_blue.png", canvas);
}

void drawCloseButtons(AssetSink& sink)
{
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas canvas(kCloseButton, kCloseButton);
        widgets::paintRoundButton(canvas.cr(), kCloseButton, Colour::hex(0xE63946), widgets::cross, pressed == 1);
        sink.savePng("0_childLock/bn_close/bn_close_" + std::to_string(pressed) + ".png", canvas);
    }
}

void paintKey(cairo_t* cr, const Typeface& font, const std::string& label, Colour face, Colour text, bool pressed)
{
    const double w = kDigitWidth;
    const double h = kDigitHeight;
    const double drop = pressed ? 2 : 6;
    // The darker base ends at h - 2 in both states while the face slides over it. Raised, `drop`
    // is 6: the face spans 2 to h - 8 and 6 pixels of base show below. Pressed, `drop` is 2: the
    // face spans 6 to h - 4 and 2 pixels show. Its height stays h - 10.
    traceRoundedRect(cr, 2, 2 + (6 - drop), w - 4, h - 4 - (6 - drop), 18);
    face.darker(0.35).use(cr);
    cairo_fill(cr);
    traceRoundedRect(cr, 2, 2 + (6 - drop), w - 4, h - 4 - drop - (6 - drop), 18);
    face.use(cr);
    cairo_fill(cr);
    if (!label.empty()) {
        TextStyle style;
        style.size = 46;
        style.fill = text;
        style.outline = face.darker(0.45);
        style.outlineWidth = 2;
        // This keeps the label 2 pixels below the face's centre in both states, so it sinks by the
        // same 4 pixels when pressed.
        font.draw(cr, label, w / 2, (h - drop) / 2 + (6 - drop) / 2 + 2, style);
    }
}

void drawKeys(AssetSink& sink, const Typeface& font)
{
    for (int d = 1; d <= 9; ++d) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas canvas(kDigitWidth, kDigitHeight);
            paintKey(canvas.cr(), font, std::to_string(d), pressed == 1 ? kGateBlue.darker(0.25) : kGateBlue, kWhite,
                     pressed == 1);
            sink.savePng("0_childLock/bn_blue/bn_blue_" + std::to_string(d) + "_" + std::to_string(pressed) + ".png",
                         canvas);
        }
    }
    // The answer slot stays light: the game letters the tapped digit on it in grey.
    Canvas slot(kDigitWidth, kDigitHeight);
    cairo_t* cr = slot.cr();
    traceRoundedRect(cr, 2, 2, kDigitWidth - 4, kDigitHeight - 4, 18);
    kGateBlue.use(cr);
    cairo_fill(cr);
    // Insetting by 5 while cutting the radius from 18 to 13 keeps the blue border 5 pixels wide
    // round the corners too.
    traceRoundedRect(cr, 7, 7, kDigitWidth - 14, kDigitHeight - 14, 13);
    kWhite.use(cr);
    cairo_fill(cr);
    sink.savePng("0_childLock/bn_blue/bn_blue_0.png", slot);
}

} // namespace

void drawGate(AssetSink& sink, const Typeface& font)
{
    drawBackdrop(sink);
    drawPanel(sink, font);
    drawCloseButtons(sink);
    drawKeys(sink, font);
}
