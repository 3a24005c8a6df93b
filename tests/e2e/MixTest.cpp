// The game's mixed sound as a child hears it: the window backend plays into SDL's disk audio
// driver while a scripted session runs in real time (the title and its music with the info
// tap, a puzzle with every piece placed and placed pieces tapped, the celebration). The
// recording must not clip, the music must loop without a gap, and every spoken name or
// cheer must stand well over the music.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "DriverSession.h"
#include "tests/support/GameReading.h"
#include "engine/nodes/SceneDump.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100; // what the window backend opens the device at: 16-bit stereo
constexpr double kStep = 0.1;
// A voice clip's files hold 0.05 s of lead-in and 0.15 s of tail around the speech.
constexpr double kLeadIn = 0.05;
constexpr double kTail = 0.15;
// Quieter than this (about -60 dBFS) on both channels counts as silence.
constexpr int kSilentSample = 33;

constexpr const char* kMusicStop = "(music stop)";

// A sound started by a command: it began somewhere between the recording's length when the
// command was sent and its length when the command's answer came back.
struct Mark {
    std::string file;      // the sound that started
    std::size_t sent;      // the recording's length when its command was sent
    std::size_t answered;  // and when its answer came back
    bool effect = false;   // an effect (a voice among them), not music
};

// A session paced in real time, so that what the game schedules in its own time and what
// the audio device plays line up. Every sound start in the trace is marked with the
// recording's positions around its command.
class PacedSession {
public:
    PacedSession(const fs::path& scratch, const fs::path& recording)
        : recording_(recording),
          driver_({"--seed", "7", "--frame", "1280x720", "--screenshot", (scratch / "shots").string()},
                  {true, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()}})
    {
    }

    DriverSession& driver() { return driver_; }
    const std::vector<Mark>& marks() const { return marks_; }

    void send(const std::string& command)
    {
        const std::size_t sent = framesSoFar();
        note(driver_.send(command), sent);
    }

    void tap(const std::string& name)
    {
        const std::size_t sent = framesSoFar();
        note(driver_.tapNode(name), sent);
    }

    // Lets `seconds` pass, in the game and on the wall clock alike.
    void wait(double seconds)
    {
        const auto start = std::chrono::steady_clock::now();
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 1; i <= steps && driver_.alive(); ++i) {
            send("advance " + std::to_string(kStep));
            std::this_thread::sleep_until(start + std::chrono::duration<double>(i * kStep));
        }
    }

private:
    std::size_t framesSoFar() const
    {
        std::error_code error;
        const auto bytes = fs::file_size(recording_, error);
        return error ? 0 : static_cast<std::size_t>(bytes / 4);
    }

    void note(const std::vector<std::string>& lines, std::size_t sent)
    {
        const std::size_t answered = framesSoFar();
        static const std::regex started(R"re(^\S+ (effect|music) play "([^"]+)")re");
        for (const auto& line : lines) {
            std::smatch match;
            if (std::regex_search(line, match, started)) {
                marks_.push_back({match[2], sent, answered, match[1] == "effect"});
            } else if (line.find(" music stop") != std::string::npos) {
                marks_.push_back({kMusicStop, sent, answered});
            }
        }
    }

    fs::path recording_;
    DriverSession driver_;
    std::vector<Mark> marks_;
};

// Whether the music stopped between `from` and `to` (frames).
bool musicStopsWithin(const std::vector<Mark>& marks, std::size_t from, std::size_t to)
{
    return std::any_of(marks.begin(), marks.end(),
                       [&](const Mark& mark) { return mark.file == kMusicStop && mark.answered >= from && mark.sent <= to; });
}

bool isVoice(const std::string& file)
{
    static const std::regex voice(R"(^audio/(\d+_\d+_\d+|right_\d)\.mp3$)");
    return std::regex_match(file, voice);
}

std::vector<std::int16_t> readRecording(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t value = 0;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) {
        samples.push_back(value);
    }
    return samples;
}

// Mean square of both channels over frames [from, to), full scale 1.
double power(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    to = std::min(to, samples.size() / 2);
    double sum = 0;
    for (std::size_t i = 2 * from; i < 2 * to; ++i) {
        const double s = samples[i] / 32768.0;
        sum += s * s;
    }
    return to > from ? sum / (2.0 * static_cast<double>(to - from)) : 0;
}

std::size_t clippedSamples(const std::vector<std::int16_t>& samples)
{
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](std::int16_t s) {
        return s == INT16_MAX || s == INT16_MIN;
    }));
}

// The longest run of silent frames within [from, to).
std::size_t longestSilence(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    std::size_t longest = 0, run = 0;
    for (std::size_t f = from; f < std::min(to, samples.size() / 2); ++f) {
        const bool silent = std::abs(samples[2 * f]) < kSilentSample && std::abs(samples[2 * f + 1]) < kSilentSample;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A sound file's length in seconds, as sox reads it.
double secondsOf(const std::string& assetFile)
{
    const std::string command = "soxi -D '" + (fs::path(TUMBLECOVE_TEST_ASSETS) / assetFile).string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    if (pipe != nullptr) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1) {
            seconds = 0;
        }
        pclose(pipe);
    }
    return seconds;
}

std::size_t frames(double seconds)
{
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
}

double decibels(double ratio)
{
    return 10 * std::log10(ratio);
}

void playThePuzzle(PacedSession& session)
{
    DriverSession& driver = session.driver();
    std::vector<int> placed;
    for (int placement = 1; placement <= 6; ++placement) {
        const int n = player::offeredPiece(driver.scene());
        ASSERT_NE(n, 0) << "placement " << placement;
        const engine::Vec2 from = driver.centreOf("pieces." + std::to_string(n));
        const auto* outline = engine::findByName(driver.scene(), "outlines." + std::to_string(n));
        ASSERT_NE(outline, nullptr);
        const float toX = (*outline)["pos"][0].get<float>(), toY = (*outline)["pos"][1].get<float>();
        session.send("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(toX) + " " +
                     std::to_string(toY) + " 4");
        placed.push_back(n);
        session.wait(2.0);
        if (placement == 2 || placement == 4) {
            // A placed piece says its name again when tapped.
            session.tap("pieces." + std::to_string(placed.front()));
            session.wait(2.0);
        }
    }
}

} // namespace

TEST(MixTest, NothingClipsTheMusicLoopsWithoutAGapAndVoicesStandOverTheMusic)
{
    const fs::path scratch = fs::path(TUMBLECOVE_TEST_SCRATCH) / "mix";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path recording = scratch / "mix.raw";
    PacedSession session(scratch, recording);
    session.send("advance 1.6");
    ASSERT_TRUE(session.driver().has("infoButton"));
    // Long enough on the title for its music to come round once.
    session.wait(9.5);
    session.tap("infoButton");
    session.wait(1.5);
    session.tap("lockClose");
    session.wait(1.0);
    session.tap("playButton");
    session.wait(2.0);
    session.tap("categoryButtons.1");
    session.wait(2.5);
    ASSERT_TRUE(session.driver().has("box"));
    playThePuzzle(session);
    session.wait(4.0); // the celebration
    session.send("quit");
    EXPECT_EQ(session.driver().finish(), 0);

    const std::vector<std::int16_t> mix = readRecording(recording);
    ASSERT_GT(mix.size(), 2u * kRate * 20) << "the recording is shorter than the session";
    const std::size_t clipped = clippedSamples(mix);
    std::printf("mix: %.1f s recorded, %zu clipped samples\n", static_cast<double>(mix.size()) / 2 / kRate, clipped);
    EXPECT_EQ(clipped, 0u);

    const auto& marks = session.marks();
    const auto titleMusic = std::find_if(marks.begin(), marks.end(), [](const Mark& mark) { return mark.file == "audio/bg_mainMenu.mp3"; });
    ASSERT_NE(titleMusic, marks.end());
    const auto firstTap = std::find_if(titleMusic, marks.end(), [](const Mark& mark) { return mark.file == "audio/button.mp3"; });
    ASSERT_NE(firstTap, marks.end());
    const std::size_t gap = longestSilence(mix, titleMusic->answered + frames(0.3), firstTap->sent);
    std::printf("mix: longest silence in the title music: %.1f ms\n", 1000.0 * static_cast<double>(gap) / kRate);
    EXPECT_LT(gap, frames(0.01)) << "the title music falls silent (a gap at its loop point?)";

    int voices = 0;
    std::size_t effectsEnd = 0; // the latest that an effect started so far may still sound
    for (const Mark& mark : marks) {
        const std::size_t earlierEffectsEnd = effectsEnd;
        if (mark.effect) {
            effectsEnd = std::max(effectsEnd, mark.answered + frames(secondsOf(mark.file)));
        }
        if (!isVoice(mark.file)) {
            continue;
        }
        ++voices;
        const double length = secondsOf(mark.file);
        ASSERT_GT(length, kLeadIn + kTail) << mark.file;
        // The music alone before the command (up to a second, after every earlier effect has
        // ended); the voice over it where it surely plays: from the latest it can have begun
        // to the earliest it can have ended.
        const std::size_t musicTo = mark.sent - std::min(mark.sent, frames(0.05));
        const std::size_t musicFrom = std::max(mark.sent - std::min(mark.sent, frames(1.0)), earlierEffectsEnd);
        const std::size_t spanFrom = mark.answered + frames(kLeadIn), spanTo = mark.sent + frames(length - kTail);
        if (musicStopsWithin(marks, musicFrom, spanTo)) {
            // The last piece's name and the cheer: the celebration stops the music.
            std::printf("mix: %s as the music stops\n", mark.file.c_str());
            continue;
        }
        ASSERT_GT(musicTo, musicFrom + frames(0.2)) << mark.file << " starts too soon after an earlier sound to hear the music alone";
        const double music = power(mix, musicFrom, musicTo);
        const double both = power(mix, spanFrom, spanTo);
        const double over = both > music ? decibels((both - music) / music) : -100;
        std::printf("mix: %s stands %.1f dB over the music\n", mark.file.c_str(), over);
        EXPECT_GE(over, 6.0) << mark.file;
    }
    EXPECT_EQ(voices, 10) << "the category name, six pieces, two taps and a cheer";
}
