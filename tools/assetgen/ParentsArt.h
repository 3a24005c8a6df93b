#pragma once

class AssetSink;
class Typeface;

/// Draws the parents' area: the six focus-area pictures and their buttons, the corner
/// buttons, the rate-us prompt, and the more-apps catalogue's background, rows, store
/// buttons and coming-soon badges.
void drawParentsArea(AssetSink& sink, const Typeface& font);
