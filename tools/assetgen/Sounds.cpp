#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AssetSink.h"
#include "Dice.h"
#include "Loudness.h"
#include "Process.h"
#include "Words.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

constexpr const char* kRate = "22050";
constexpr int kRateHz = 22050;

// The mix is set here, in the files, so that the game can play everything at full volume:
// spoken words the loudest, effects under them, music well under both. The true-peak
// ceilings add up to under full scale (0.67 + 0.13 + 2 × 0.09 = 0.99), so music, a voice and
// two effects at once cannot clip, whatever lines up.
struct Level {
    double lufs;
    double ceilingDb;
    const char* kbits; // MP3 bit rate
};
constexpr Level kVoiceLevel{-16, -3.5, "32"};
constexpr Level kEffectLevel{-24, -20.5, "32"};
// Music loops, so it needs the encoder's gapless header (the encoder delay and padding the
// decoder then trims): at this sample rate the header only fits in frames of 56 kbit/s and up.
constexpr Level kMusicLevel{-26, -17.5, "56"};
// Encoding to MP3 lifts true peaks by up to about a decibel; the levelling leaves room.
constexpr double kEncoderMarginDb = 1.0;

// Raw sound files between the steps: mono, 16-bit little-endian, kRate samples a second.
const Command kRawOut = {"-t", "raw", "-e", "signed-integer", "-b", "16", "-L"};

// sox reading `input` (its options and file, or "-n" for none), writing a raw file, applying
// `effects`.
Command soxRaw(const Command& input, const std::string& raw, const Command& effects = {})
{
    Command command = {"sox", "-R"};
    command.insert(command.end(), input.begin(), input.end());
    for (const char* option : {"-r", kRate, "-c", "1"}) {
        command.emplace_back(option);
    }
    command.insert(command.end(), kRawOut.begin(), kRawOut.end());
    command.push_back(raw);
    command.insert(command.end(), effects.begin(), effects.end());
    return command;
}

std::vector<float> readRaw(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    unsigned char bytes[2];
    while (in.read(reinterpret_cast<char*>(bytes), 2)) {
        samples.push_back(static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)) / 32768.0f);
    }
    return samples;
}

bool writeRaw(const std::string& file, const std::vector<float>& samples)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (float s : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f)));
        const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                        static_cast<unsigned char>((value >> 8) & 0xFF)};
        out.write(reinterpret_cast<const char*>(bytes), 2);
    }
    return static_cast<bool>(out);
}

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

Command encode(const std::string& raw, const std::string& mp3, const char* kbits)
{
    return {"lame", "--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "--signed", "--little-endian", "-m", "m",
            "-b", kbits, raw, mp3};
}

// Silence of `seconds` before and after a sound.
struct Padding {
    double before = 0;
    double after = 0;
};

void pad(std::vector<float>& samples, Padding padding)
{
    samples.insert(samples.begin(), static_cast<std::size_t>(padding.before * kRateHz), 0.0f);
    samples.insert(samples.end(), static_cast<std::size_t>(padding.after * kRateHz), 0.0f);
}

// Encodes `samples` (through the raw file `ready`) to `mp3`, decodes that into `decoded` and
// measures it; an empty string, or what failed.
std::string encodeAndMeasure(const std::vector<float>& samples, const char* kbits, const std::string& ready,
                             const std::string& mp3, const std::string& decoded, double& loud, double& peak)
{
    if (!writeRaw(ready, samples)) {
        return "cannot write " + ready;
    }
    for (const Command& command : {encode(ready, mp3, kbits), Command{"lame", "--quiet", "--decode", "-t", mp3, decoded}}) {
        if (std::string failure = runCommand(command); !failure.empty()) {
            return failure;
        }
    }
    const std::vector<float> heard = readRaw(decoded);
    loud = loudness::integrated(heard, kRateHz);
    peak = loudness::truePeak(heard);
    return {};
}

// Levels a raw sound (see Level), pads it and encodes it to `mp3`; then decodes the MP3 and
// measures what a player will hear: the encoder's low-pass takes loudness off and its
// ringing adds to peaks, so the aim is corrected and the sound done again (three times at
// most) until the MP3 itself is within half a unit of the loudness and under the ceiling; a
// peak still over it then has the whole sound turned down.
Step finished(const std::string& raw, const std::string& mp3, Level level, Padding padding = {})
{
    return {"level and encode " + raw, [raw, mp3, level, padding] {
                const std::vector<float> original = readRaw(raw);
                if (original.empty()) {
                    return "nothing to level in " + raw;
                }
                const std::string ready = raw + ".ready";
                const std::string decoded = raw + ".decoded";
                double aim = level.lufs;
                double ceiling = level.ceilingDb - kEncoderMarginDb;
                std::vector<float> samples;
                double peak = 0;
                for (int attempt = 0; attempt < 3; ++attempt) {
                    samples = original;
                    // Padded first, so the silence counts in the loudness as a player hears it.
                    pad(samples, padding);
                    loudness::level(samples, kRateHz, aim, ceiling);
                    double loud = 0;
                    if (std::string failure = encodeAndMeasure(samples, level.kbits, ready, mp3, decoded, loud, peak); !failure.empty()) {
                        return failure;
                    }
                    if (std::abs(loud - level.lufs) <= 0.5 && peak <= level.ceilingDb) {
                        return std::string();
                    }
                    aim += level.lufs - loud;
                    ceiling -= std::max(0.0, peak - level.ceilingDb);
                }
                // Still over the ceiling: the whole sound a little quieter settles it.
                if (peak > level.ceilingDb) {
                    const auto gain = static_cast<float>(std::pow(10.0, (level.ceilingDb - peak - 0.1) / 20));
                    for (float& s : samples) {
                        s *= gain;
                    }
                    double loud = 0;
                    return encodeAndMeasure(samples, level.kbits, ready, mp3, decoded, loud, peak);
                }
                return std::string();
            }};
}

Batch speech(AssetSink& sink, const std::string& workDir, const std::string& name, const std::string& text,
             const std::string& pitch, const std::string& speed)
{
    const std::string spoken = scratch(workDir, name, ".spoken.wav");
    const std::string raw = scratch(workDir, name, ".raw");
    return {{"espeak-ng", "-v", "en-us", "-s", speed, "-p", pitch, "-w", spoken, text},
            soxRaw({spoken}, raw),
            finished(raw, sink.prepare(name), kVoiceLevel, {0.05, 0.15})};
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
// notes on chord and scale tones over a bass note a bar. It loops without a seam: no fade at
// either end, every note eased in and out over a few milliseconds (the last note meets the
// first as any two notes meet), the bass sounding to the end of each bar, and no rest on the
// last eighth.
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
    const std::string mixed = scratch(workDir, name, ".raw");
    Command melodyCommand = {"sox", "-R", "-n", "-r", kRate, "-c", "1", melody};
    Command bassCommand = {"sox", "-R", "-n", "-r", kRate, "-c", "1", bass};
    const auto add = [](Command& command, std::initializer_list<std::string> parts) {
        command.insert(command.end(), parts.begin(), parts.end());
    };
    for (int bar = 0; bar < 4; ++bar) {
        for (int step = 0; step < 8; ++step) {
            if (!(bar == 0 && step == 0)) {
                melodyCommand.push_back(":");
            }
            const bool last = bar == 3 && step == 7;
            const bool rest = step % 4 == 3 && !last && dice.below(3) == 0;
            const int note = step % 2 == 0 ? key + chords[bar][dice.below(3)] : key + scale[dice.below(8)];
            add(melodyCommand, {"synth", seconds(eighth), voice, frequency(note), "vol",
                                rest ? "0" : (voice == "pluck" ? "0.8" : "0.35"), "fade", "q", "0.004", "-0", "0.012"});
        }
        if (bar > 0) {
            bassCommand.push_back(":");
        }
        add(bassCommand, {"synth", seconds(eighth * 8), "triangle", frequency(key - 24 + chords[bar][0]), "vol", "0.25",
                          "fade", "q", "0.003", "-0", "0.003"});
    }
    return {melodyCommand, bassCommand, soxRaw({"-m", melody, bass}, mixed), finished(mixed, sink.prepare(name), kMusicLevel)};
}

// An effect made by `parts`, whose file argument "OUT" stands for the raw sound they make;
// it is then levelled and encoded.
Batch effect(AssetSink& sink, const std::string& workDir, const std::string& name, Batch parts)
{
    const std::string raw = scratch(workDir, name, ".raw");
    for (Step& step : parts) {
        std::replace(step.command.begin(), step.command.end(), std::string("OUT"), raw);
    }
    parts.push_back(finished(raw, sink.prepare(name), kEffectLevel));
    return parts;
}

std::vector<Batch> effects(AssetSink& sink, const std::string& workDir)
{
    std::vector<Batch> batches;
    batches.push_back(effect(sink, workDir, "audio/button.mp3",
                             {soxRaw({"-n"}, "OUT", {"synth", "0.12", "sine", "700-1400", "fade", "q", "0.005", "0.12", "0.08"})}));
    const std::string whoosh = scratch(workDir, "audio/blast3.mp3", ".whoosh.wav");
    const std::string sparkle = scratch(workDir, "audio/blast3.mp3", ".sparkle.wav");
    Batch blast = {{"sox", "-R", "-n", "-r", kRate, "-c", "1", whoosh, "synth", "0.9", "pinknoise", "band", "2500",
                    "1800", "fade", "q", "0.02", "0.9", "0.7", "vol", "0.8"},
                   {"sox", "-R", "-n", "-r", kRate, "-c", "1", sparkle, "synth", "0.12", "pluck", "1046.50", ":",
                    "synth", "0.12", "pluck", "1318.51", ":", "synth", "0.12", "pluck", "1567.98", ":", "synth",
                    "0.5", "pluck", "2093.00"},
                   soxRaw({"-m", whoosh, sparkle}, "OUT")};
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
