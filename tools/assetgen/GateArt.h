#pragma once

class AssetSink;
class Typeface;

/// Draws the parental gate: the dark backdrop, the blue panel, its close button, the nine
/// digit keys (normal and pressed) and the answer slot.
void drawGate(AssetSink& sink, const Typeface& font);
