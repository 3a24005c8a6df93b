#pragma once

class AssetSink;
class Typeface;

/// Draws the category strip's pictures: its background, the eight category cards (normal
/// and pressed) and their captions.
void drawSelection(AssetSink& sink, const Typeface& font);
