#pragma once

class AssetSink;
class Typeface;

/// Draws the splash and the title screen: background, title, plane, Play and info buttons,
/// the showcase holder and the ten showcase cards.
void drawMenu(AssetSink& sink, const Typeface& font);
