#pragma once

class AssetSink;
class Typeface;

/// Draws the 24 puzzle backgrounds and the 144 pieces with their outlines.
void drawPuzzles(AssetSink& sink, const Typeface& font, bool logLayout);
