#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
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

// The mix is set here, in the files, so that the game can play everything at full volume:
// spoken words the loudest, effects under them, music well under both. The true-peak
// ceilings add up to under full scale (0.67 + 0.13 + 2 × 0.09 = 0.99), so music, a voice and
// two effects at once cannot clip, whatever lines up.
struct Level {
    double lufs;
    double ceilingDb;
    int rateHz;        // samples a second, in the raw files and the MP3
    const char* kbits; // MP3 bit rate
    // How far from `lufs` the MP3 may measure, or the pack fails; 0 for music and effects,
    // which stay quieter when they cannot reach their aim without heavy limiting.
    double toleranceLu;
    // The most the limiter may take off the loudest peaks to get there, in dB: at 14 a short
    // word ("chick": one loud syllable after a sharp consonant) stayed at -17 LUFS.
    double mostLimitingDb;
};
// The voice keeps the 16 kHz it is synthesised at (resampling adds nothing it has); from
// 32 kbit/s on the encoder keeps its whole band (no low-pass) and the listening check hears
// the MP3s as well as the voice's own WAVs (tools/README.md, "Speech").
constexpr Level kVoiceLevel{-16, -3.5, 16000, "32", 1.0, 20};
constexpr Level kEffectLevel{-24, -20.5, 22050, "32", 0, 14};
// Music loops, so it needs the encoder's gapless header (the encoder delay and padding the
// decoder then trims): at this sample rate the header only fits in frames of 56 kbit/s and up.
constexpr Level kMusicLevel{-26, -17.5, 22050, "56", 0, 14};
// Encoding to MP3 lifts true peaks by up to about a decibel; the levelling leaves room.
constexpr double kEncoderMarginDb = 1.0;

// Raw sound files between the steps: mono, 16-bit little-endian.
const Command kRawOut = {"-t", "raw", "-e", "signed-integer", "-b", "16", "-L"};

// sox reading `input` (its options and file, or "-n" for none), writing a raw file at `rateHz`,
// applying `effects`.
Command soxRaw(const Command& input, const std::string& raw, int rateHz, const Command& effects = {})
{
    Command command = {"sox", "-R"};
    command.insert(command.end(), input.begin(), input.end());
    for (const std::string& option : {std::string("-r"), std::to_string(rateHz), std::string("-c"), std::string("1")}) {
        command.push_back(option);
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

// lame's sample rate option: 16000 → "16", 22050 → "22.05".
std::string kiloHertz(int rateHz)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", rateHz / 1000.0);
    return text;
}

Command encode(const std::string& raw, const std::string& mp3, const Level& level)
{
    return {"lame", "--quiet", "-r", "-s", kiloHertz(level.rateHz), "--bitwidth", "16", "--signed", "--little-endian",
            "-m", "m", "-b", level.kbits, raw, mp3};
}

// Silence of `seconds` before and after a sound.
struct Padding {
    double before = 0;
    double after = 0;
};

void pad(std::vector<float>& samples, Padding padding, int rateHz)
{
    samples.insert(samples.begin(), static_cast<std::size_t>(padding.before * rateHz), 0.0f);
    samples.insert(samples.end(), static_cast<std::size_t>(padding.after * rateHz), 0.0f);
}

// What a player hears of an MP3: its loudness and true peak.
struct Heard {
    double lufs = 0;
    double peakDb = 0;
};

// Encodes `samples` (through the raw file `ready`) to `mp3`, decodes that into `decoded` and
// measures it; an empty string, or what failed.
std::string encodeAndMeasure(const std::vector<float>& samples, const Level& level, const std::string& ready,
                             const std::string& mp3, const std::string& decoded, Heard& heard)
{
    if (!writeRaw(ready, samples)) {
        return "cannot write " + ready;
    }
    for (const Command& command : {encode(ready, mp3, level), Command{"lame", "--quiet", "--decode", "-t", mp3, decoded}}) {
        if (std::string failure = runCommand(command); !failure.empty()) {
            return failure;
        }
    }
    const std::vector<float> played = readRaw(decoded);
    heard = {loudness::integrated(played, level.rateHz), loudness::truePeak(played)};
    return {};
}

// The verdict on the final MP3: empty when it is under its ceiling and within its loudness
// tolerance (if it has one); else what is wrong, with the figures.
std::string verdict(const std::string& mp3, const Level& level, const Heard& heard)
{
    char text[160];
    if (heard.peakDb > level.ceilingDb) {
        std::snprintf(text, sizeof text, "%s: true peak %.2f dBTP, over the ceiling of %.1f", mp3.c_str(), heard.peakDb,
                      level.ceilingDb);
        return text;
    }
    if (level.toleranceLu > 0 && std::abs(heard.lufs - level.lufs) > level.toleranceLu) {
        std::snprintf(text, sizeof text, "%s: %.2f LUFS, more than %.1f LU off the aim of %.0f", mp3.c_str(),
                      heard.lufs, level.toleranceLu, level.lufs);
        return text;
    }
    return {};
}

// How one attempt levels a sound: the loudness asked of the levelling and the true-peak
// ceiling its limiter holds, both in the sound before encoding.
struct Setting {
    double aim;
    double ceilingDb;
};

// Levels a raw sound (see Level), pads it and encodes it to `mp3`; then decodes the MP3 and
// measures what a player will hear. The encoder's low-pass takes loudness off and its
// ringing moves peaks (by up to 3 dB either way on a short word), so each attempt corrects
// the aim by the loudness missed and the limiter's ceiling by the peak's distance from its
// own ceiling, until the MP3 itself is within half a unit of the loudness and under the
// ceiling (six attempts at most). Otherwise the attempt nearest the loudness among those
// under the ceiling is written again; if none was under it, the last is turned down as a
// whole and encoded and measured once more. The figures of the file as written go to
// `heard`; the step fails unless they pass `verdict`.
Step finished(const std::string& raw, const std::string& mp3, Level level, Heard& heard, Padding padding = {})
{
    return {"level and encode " + raw, [raw, mp3, level, padding, &heard] {
                const std::vector<float> original = readRaw(raw);
                if (original.empty()) {
                    return "nothing to level in " + raw;
                }
                const std::string ready = raw + ".ready";
                const std::string decoded = raw + ".decoded";
                std::vector<float> samples;
                const auto attempt = [&](Setting setting) {
                    samples = original;
                    // Padded first, so the silence counts in the loudness as a player hears it.
                    pad(samples, padding, level.rateHz);
                    loudness::level(samples, level.rateHz, setting.aim, setting.ceilingDb, level.mostLimitingDb);
                    return encodeAndMeasure(samples, level, ready, mp3, decoded, heard);
                };
                Setting setting{level.lufs, level.ceilingDb - kEncoderMarginDb};
                Setting best{};
                double bestMiss = HUGE_VAL;
                for (int tries = 0; tries < 6; ++tries) {
                    if (std::string failure = attempt(setting); !failure.empty()) {
                        return failure;
                    }
                    const double miss = std::abs(heard.lufs - level.lufs);
                    if (heard.peakDb <= level.ceilingDb) {
                        if (miss <= 0.5) {
                            return std::string();
                        }
                        if (miss < bestMiss) {
                            best = setting;
                            bestMiss = miss;
                        }
                    }
                    setting.aim += level.lufs - heard.lufs;
                    setting.ceilingDb = std::min(level.ceilingDb, setting.ceilingDb + level.ceilingDb - 0.1 - heard.peakDb);
                }
                if (bestMiss < HUGE_VAL) {
                    if (std::string failure = attempt(best); !failure.empty()) {
                        return failure;
                    }
                } else {
                    // Never under the ceiling: the whole sound a little quieter settles it.
                    const auto gain = static_cast<float>(std::pow(10.0, (level.ceilingDb - heard.peakDb - 0.1) / 20));
                    for (float& s : samples) {
                        s *= gain;
                    }
                    if (std::string failure = encodeAndMeasure(samples, level, ready, mp3, decoded, heard); !failure.empty()) {
                        return failure;
                    }
                }
                return verdict(mp3, level, heard);
            }};
}

// A sound as made, for the summary: its name, its level and what its MP3 measured.
struct Made {
    std::string name;
    const Level* level;
    Heard heard;
};

// A spoken clip: `voice` writes the clip's words as a WAV where its arguments say "SPOKEN";
// sox turns that into the voice's 16 kHz, applying `shaping`; then it is levelled, padded and
// encoded as every voice is.
Batch spokenClip(AssetSink& sink, const std::string& workDir, const SpokenClip& clip, Command voice,
                 const Command& shaping, Made& made)
{
    const std::string spoken = scratch(workDir, clip.name, ".spoken.wav");
    const std::string raw = scratch(workDir, clip.name, ".raw");
    std::replace(voice.begin(), voice.end(), std::string("SPOKEN"), spoken);
    made = {clip.name, &kVoiceLevel, {}};
    return {voice, soxRaw({spoken}, raw, kVoiceLevel.rateHz, shaping),
            finished(raw, sink.prepare(clip.name), kVoiceLevel, made.heard, {0.05, 0.15})};
}

// The English voice: flite's "slt" (a clear female US English voice), the text passed with -t
// (a bare word would be taken as a file name), pronunciations it would guess wrong taken from
// `lexicon`. Its 16 kHz WAV is read as it is, so the voice is not resampled.
Batch speech(AssetSink& sink, const std::string& workDir, const std::string& lexicon, const SpokenClip& clip,
             Made& made)
{
    return spokenClip(sink, workDir, clip, {"flite", "-voice", "slt", "-add_lex", lexicon, "-t", clip.text, "-o", "SPOKEN"},
                      {}, made);
}

// espeak-ng's voice is a train of sharp pulses: within a vowel its peaks stand some 20 dB over
// its loudness, so a short word cannot reach the voice's loudness under the true-peak ceiling
// ("Ente", "kot" stayed near -17.3 LUFS). All-pass filters shift the phases of its harmonics
// apart, which leaves what is heard alone and takes 2 to 4 dB off those peaks; the
// high-pass drops the rumble under the voice, which only adds to them (after 6 dB of
// headroom, since espeak-ng writes close to full scale).
Command espeakShaping()
{
    Command effects = {"gain", "-6", "highpass", "100"};
    for (const char* hertz : {"200", "300", "500", "700", "1000", "1400", "2000", "2800", "4000"}) {
        effects.insert(effects.end(), {"allpass", hertz, "1q"});
    }
    return effects;
}

// Another language's voice: espeak-ng's voice for it, at the pace and pitch that suit a young
// listener. Its 22.05 kHz WAV is resampled to the English voice's 16 kHz and 32 kbit/s, so
// every language's clips are made, levelled and checked alike. "--" ends the options, so a
// text can never be taken for one.
Batch espeakSpeech(AssetSink& sink, const std::string& workDir, const std::string& voice, const SpokenClip& clip,
                   Made& made)
{
    return spokenClip(sink, workDir, clip,
                      {"espeak-ng", "-v", voice, "-s", "130", "-p", "60", "-w", "SPOKEN", "--", clip.text},
                      espeakShaping(), made);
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
Batch tune(AssetSink& sink, const std::string& workDir, const std::string& name, std::uint64_t seed, Made& made)
{
    made = {name, &kMusicLevel, {}};
    const std::string rate = std::to_string(kMusicLevel.rateHz);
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
    Command melodyCommand = {"sox", "-R", "-n", "-r", rate, "-c", "1", melody};
    Command bassCommand = {"sox", "-R", "-n", "-r", rate, "-c", "1", bass};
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
    return {melodyCommand, bassCommand, soxRaw({"-m", melody, bass}, mixed, kMusicLevel.rateHz),
            finished(mixed, sink.prepare(name), kMusicLevel, made.heard)};
}

// An effect made by `parts`, whose file argument "OUT" stands for the raw sound they make;
// it is then levelled and encoded.
Batch effect(AssetSink& sink, const std::string& workDir, const std::string& name, Batch parts, Made& made)
{
    made = {name, &kEffectLevel, {}};
    const std::string raw = scratch(workDir, name, ".raw");
    for (Step& step : parts) {
        std::replace(step.command.begin(), step.command.end(), std::string("OUT"), raw);
    }
    parts.push_back(finished(raw, sink.prepare(name), kEffectLevel, made.heard));
    return parts;
}

std::vector<Batch> effects(AssetSink& sink, const std::string& workDir, std::deque<Made>& made)
{
    const int rateHz = kEffectLevel.rateHz;
    const std::string rate = std::to_string(rateHz);
    std::vector<Batch> batches;
    batches.push_back(effect(sink, workDir, "audio/button.mp3",
                             {soxRaw({"-n"}, "OUT", rateHz, {"synth", "0.12", "sine", "700-1400", "fade", "q", "0.005", "0.12", "0.08"})},
                             made.emplace_back()));
    const std::string whoosh = scratch(workDir, "audio/blast3.mp3", ".whoosh.wav");
    const std::string sparkle = scratch(workDir, "audio/blast3.mp3", ".sparkle.wav");
    Batch blast = {{"sox", "-R", "-n", "-r", rate, "-c", "1", whoosh, "synth", "0.9", "pinknoise", "band", "2500",
                    "1800", "fade", "q", "0.02", "0.9", "0.7", "vol", "0.8"},
                   {"sox", "-R", "-n", "-r", rate, "-c", "1", sparkle, "synth", "0.12", "pluck", "1046.50", ":",
                    "synth", "0.12", "pluck", "1318.51", ":", "synth", "0.12", "pluck", "1567.98", ":", "synth",
                    "0.5", "pluck", "2093.00"},
                   soxRaw({"-m", whoosh, sparkle}, "OUT", rateHz)};
    batches.push_back(effect(sink, workDir, "audio/blast3.mp3", blast, made.emplace_back()));
    return batches;
}

// One line per kind of sound: how many, the range of their loudness and their highest true
// peak, as measured on the MP3s written.
void printSummary(const std::deque<Made>& made)
{
    for (const Level* level : {&kVoiceLevel, &kEffectLevel, &kMusicLevel}) {
        int count = 0;
        double quietest = 0;
        double loudest = -200;
        double peak = -200;
        for (const Made& sound : made) {
            if (sound.level != level) {
                continue;
            }
            quietest = count == 0 ? sound.heard.lufs : std::min(quietest, sound.heard.lufs);
            loudest = std::max(loudest, sound.heard.lufs);
            peak = std::max(peak, sound.heard.peakDb);
            ++count;
        }
        if (count == 0) {
            continue;
        }
        std::printf("assetgen: %3d sounds aimed at %.0f LUFS: %.1f … %.1f LUFS, true peaks up to %.2f dBTP (ceiling %.1f)\n",
                    count, level->lufs, quietest, loudest, peak, level->ceilingDb);
    }
}

} // namespace

std::vector<SpokenClip> spokenClips()
{
    std::vector<SpokenClip> clips;
    for (int r = 1; r <= 3; ++r) {
        clips.push_back({"audio/right_" + std::to_string(r) + ".mp3", words::cheer(r)});
    }
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        clips.push_back({"audio/" + std::to_string(c) + "_1_0.mp3", words::categoryName(c)});
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            for (int n = 1; n <= LevelCatalogue::kPieces; ++n) {
                clips.push_back({LevelCatalogue::pieceClip(c, l, n), words::pieceName(c, l, n)});
            }
        }
    }
    return clips;
}

void makeSounds(AssetSink& sink, const std::string& workDir, const std::string& lexicon, int jobs)
{
    std::filesystem::create_directories(workDir);
    // A deque: each batch holds a reference to its entry, which must not move.
    std::deque<Made> made;
    std::vector<Batch> batches = effects(sink, workDir, made);
    batches.push_back(tune(sink, workDir, "audio/bg_mainMenu.mp3", 1000, made.emplace_back()));
    for (int c = 1; c <= LevelCatalogue::kCategories; ++c) {
        for (int l = 1; l <= LevelCatalogue::kLevels; ++l) {
            const std::string music = LevelCatalogue::music(c, l);
            if (sink.written().count(music) == 0) {
                batches.push_back(tune(sink, workDir, music, static_cast<std::uint64_t>(c * 10 + l), made.emplace_back()));
            }
        }
    }
    for (const SpokenClip& clip : spokenClips()) {
        batches.push_back(speech(sink, workDir, lexicon, clip, made.emplace_back()));
    }
    for (const std::string& failure : runBatches(batches, jobs)) {
        sink.fail(failure);
    }
    printSummary(made);
}

void makeSpeech(AssetSink& sink, const std::string& workDir, const std::string& espeakVoice, int jobs)
{
    std::filesystem::create_directories(workDir);
    std::deque<Made> made;
    std::vector<Batch> batches;
    for (const SpokenClip& clip : spokenClips()) {
        batches.push_back(espeakSpeech(sink, workDir, espeakVoice, clip, made.emplace_back()));
    }
    for (const std::string& failure : runBatches(batches, jobs)) {
        sink.fail(failure);
    }
    printSummary(made);
}
