#pragma once

#include <string>
#include <vector>

class AssetSink;

/// Makes every sound of the pack: the spoken piece names, category names and cheers (flite,
/// with the pronunciations of the `lexicon` file), the music and the effects (sox), each
/// encoded as a small mono MP3 (lame), measured as decoded and failing the pack when a file
/// is over its true-peak ceiling or a voice off its loudness. Scratch files go to `workDir`;
/// up to `jobs` programs run at a time. Prints each kind's measured range.
void makeSounds(AssetSink& sink, const std::string& workDir, const std::string& lexicon, int jobs);

/// Records the spoken clips alone (`spokenClips()`, in the language in use) with espeak-ng's
/// voice `espeakVoice`, levelled and encoded exactly as the English voice is.
void makeSpeech(AssetSink& sink, const std::string& workDir, const std::string& espeakVoice, int jobs);

/// A spoken clip of the pack: its asset name ("audio/1_1_1.mp3") and the words it says.
struct SpokenClip {
    std::string name;
    std::string text;
};

/// Every spoken clip: the cheers, the category names and the piece names.
std::vector<SpokenClip> spokenClips();
