#pragma once

#include <string>

class AssetSink;

/// Makes every sound of the pack: the spoken piece names, category names and cheers
/// (espeak-ng), the music and the effects (sox), each encoded as a small mono MP3 (lame).
/// Scratch WAV files go to `workDir`; up to `jobs` programs run at a time.
void makeSounds(AssetSink& sink, const std::string& workDir, int jobs);
