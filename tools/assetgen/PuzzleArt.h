#pragma once

class AssetSink;
class Typeface;

/// Draws the 24 puzzle backgrounds and the 144 pieces with their outlines. A puzzle whose
/// outlines are too alike to tell apart (Silhouette.h) is recorded as a failure in `sink`;
/// `logLayout` prints each puzzle's piece sizes and its two most alike outlines.
void drawPuzzles(AssetSink& sink, const Typeface& font, bool logLayout);

/// Only the check of the outlines, for every puzzle, writing nothing: failures go to `sink`,
/// each puzzle's two most alike outlines to the standard output.
void checkPuzzleOutlines(AssetSink& sink);
