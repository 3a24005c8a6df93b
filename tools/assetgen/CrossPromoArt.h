#pragma once

class AssetSink;
class Typeface;

/// Draws the cross-promotion popup's banner for the sibling app and its download button.
void drawCrossPromotion(AssetSink& sink, const Typeface& font);
