#pragma once

class AssetSink;
class Typeface;

/// Draws the shared puzzle-screen pictures: the box, the star of the drag trail, the back,
/// home, next and replay buttons, and the three burst atlases with their property lists.
void drawCommon(AssetSink& sink, const Typeface& font);
