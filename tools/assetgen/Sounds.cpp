#include "Sounds.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "AssetSink.h"
#include "Dice.h"
#include "Process.h"
#include "Words.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

constexpr const char* kRate = "22050";

// Scratch file for an asset name: "audio/1_1_1.mp3" → WORK/audio_1_1_1.<suffix>.
std::string scratch(const std::string& workDir, const std::string& name, const std::string& suffix)
{
    std::string flat = name;
    for (char& c : flat) {
        if (c == '/' || c == '.') {
            c = '_';
        }
    }
    return workDir + "/" + flat + suffix;
}

Command encode(const std::string& wav, const std::string& mp3)
{
    return {"lame", "--quiet", "-m", "m", "-b", "32", "--resample", "22.05", wav, mp3};
}

Batch speech(AssetSink& sink, const std::string& workDir, const std::string& name, const std::string& text,
             const std::string& pitch, const std::string& speed)
{
    const std::string raw = scratch(workDir, name, ".raw.wav");
    const std::string wav = scratch(workDir, name, ".wav");
    return {{"espeak-ng", "-v", "en-us", "-s", speed, "-p", pitch, "-w", raw, text},
            {"sox", "-R", raw, "-r", kRate, "-c", "1", wav, "gain", "-n", "-1", "pad", "0.05", "0.15"},
            encode(wav, sink.prepare(name))};
}

std::string frequency(int midiNote)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
    return text;
}

std::string seconds(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A four-bar loop over I–V–vi–IV in a key and voice drawn from `seed`: a melody of eighth
// notes on chord and scale tones, a bass note per bar, mixed and faded at both ends.
Batch tune(AssetSink& sink, const std::string& workDir, const std::string& name, std::uint64_t seed)
{
    Dice dice(seed);
    const int key = 60 + dice.below(7);
    const double eighth = dice.between(0.2, 0.27);
    const char* voices[] = {"pluck", "pluck", "sine", "triangle"};
    const std::string voice = voices[dice.below(4)];
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const std::string melody = scratch(workDir, name, ".melody.wav");
    const std::string bass = scratch(workDir, name, ".bass.wav");
    const std::string mixed = scratch(workDir, name, ".wav");
    Command melodyCommand = {"sox", "-R", "-n", "-r", kRate, "-c", "1", melody};
    Command bassCommand = {"sox", "-R", "-n", "-r", kRate, "-c", "1", bass};
    for (int bar = 0; bar < 4; ++bar) {
        for (int step = 0; step < 8; ++step) {
            if (!(bar == 0 && step == 0)) {
                melodyCommand.push_back(":");
            }
            const bool rest = step % 4 == 3 && dice.below(3) == 0;
            const int note = step % 2 == 0 ? key + chords[bar][dice.below(3)] : key + scale[dice.below(8)];
            for (const std::string& part : {std::string("synth"), seconds(eighth), voice, frequency(note)}) {
                melodyCommand.push_back(part);
            }
            melodyCommand.push_back("vol");
            melodyCommand.push_back(rest ? "0" : (voice == "pluck" ? "0.8" : "0.35"));
        }
        if (bar > 0) {
            bassCommand.push_back(":");
        }
        for (const std::string& part : {std::string("synth"), seconds(eighth * 8), std::string("triangle"),
                                        frequency(key - 24 + chords[bar][0]), std::string("vol"), std::string("0.35"),
                                        std::string("fade"), std::string("q"), std::string("0.02"),
                                        std::string("-0"), seconds(eighth * 2)}) {
            bassCommand.push_back(part);
        }
    }
    return {melodyCommand,
            bassCommand,
            {"sox", "-R", "-m", melody, bass, mixed, "gain", "-n", "-2", "fade", "q", "0.05", "-0", "0.4"},
            encode(mixed, sink.prepare(name))};
}

// An effect made by `parts`, whose file argument "OUT" stands for the finished WAV.
Batch effect(AssetSink& sink, const std::string& workDir, const std::string& name, Batch parts)
{
    const std::string wav = scratch(workDir, name, ".wav");
    for (Command& command : parts) {
        for (std::string& argument : command) {
            if (argument == "OUT") {
                argument = wav;
            }
        }
    }
    parts.push_back(encode(wav, sink.prepare(name)));
    return parts;
}

std::vector<Batch> effects(AssetSink& sink, const std::string& workDir)
{
    std::vector<Batch> batches;
    batches.push_back(effect(sink, workDir, "audio/button.mp3",
                             {{"sox", "-R", "-n", "-r", kRate, "-c", "1", "OUT", "synth", "0.12", "sine", "700-1400", "fade",
                               "q", "0.005", "0.12", "0.08", "vol", "0.8"}}));
    const std::string whoosh = scratch(workDir, "audio/blast3.mp3", ".whoosh.wav");
    const std::string sparkle = scratch(workDir, "audio/blast3.mp3", ".sparkle.wav");
    Batch blast = {{"sox", "-R", "-n", "-r", kRate, "-c", "1", whoosh, "synth", "0.9", "pinknoise", "band", "2500",
                    "1800", "fade", "q", "0.02", "0.9", "0.7", "vol", "0.8"},
                   {"sox", "-R", "-n", "-r", kRate, "-c", "1", sparkle, "synth", "0.12", "pluck", "1046.50", ":",
                    "synth", "0.12", "pluck", "1318.51", ":", "synth", "0.12", "pluck", "1567.98", ":", "synth",
                    "0.5", "pluck", "2093.00"},
                   {"sox", "-R", "-m", whoosh, sparkle, "OUT", "gain", "-n", "-1"}};
    batches.push_back(effect(sink, workDir, "audio/blast3.mp3", blast));
    return batches;
}

} // namespace

void makeSounds(AssetSink& sink, const std::string& workDir, int jobs)
{
    std::filesystem::create_directories(workDir);
    std::vector<Batch> batches = effects(sink, workDir);
    batches.push_back(tune(sink, workDir, "audio/bg_mainMenu.mp3", 1000));
    for (int r = 1; r <= 3; ++r) {
        batches.push_back(speech(sink, workDir, "audio/right_" + std::to_string(r) + ".mp3", words::cheer(r), "70",
                                 "150"));
    }
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        batches.push_back(speech(sink, workDir, "audio/" + std::to_string(c) + "_1_0.mp3", words::categoryName(c),
                                 "60", "140"));
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            const std::string music = LevelCatalogue::music(c, l);
            if (sink.written().count(music) == 0) {
                batches.push_back(tune(sink, workDir, music, static_cast<std::uint64_t>(c * 10 + l)));
            }
            for (int n = 1; n <= LevelCatalogue::kPieces; ++n) {
                batches.push_back(speech(sink, workDir, LevelCatalogue::pieceClip(c, l, n),
                                         words::pieceName(c, l, n), "60", "130"));
            }
        }
    }
    for (const std::string& failure : runBatches(batches, jobs)) {
        sink.fail(failure);
    }
}
