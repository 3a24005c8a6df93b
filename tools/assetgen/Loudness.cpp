#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace loudness {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kSilence = -120.0;

double toDb(double linear)
{
    return linear > 0 ? 20 * std::log10(linear) : kSilence;
}

double fromDb(double db)
{
    return std::pow(10.0, db / 20);
}

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting pair (a high shelf, then a high pass) for any sample rate.
std::vector<double> kWeighted(const std::vector<float>& samples, int rate)
{
    double k = std::tan(kPi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1 + k / q2 + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = highPass.step(shelf.step(samples[i]));
    }
    return out;
}

double blockLoudness(double meanSquare)
{
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilence;
}

double gatedMean(const std::vector<double>& blocks, double gate)
{
    double sum = 0;
    int count = 0;
    for (double z : blocks) {
        if (blockLoudness(z) > gate) {
            sum += z;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

// Four times oversampled by a windowed-sinc interpolator (12 taps a phase).
std::vector<float> oversampled(const std::vector<float>& samples)
{
    constexpr int kFactor = 4;
    constexpr int kHalf = 6;
    std::vector<float> out(samples.size() * kFactor);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (int phase = 0; phase < kFactor; ++phase) {
            const double frac = static_cast<double>(phase) / kFactor;
            double value = 0;
            for (int t = -kHalf + 1; t <= kHalf; ++t) {
                const long at = static_cast<long>(i) + t;
                if (at < 0 || at >= static_cast<long>(samples.size())) {
                    continue;
                }
                const double x = t - frac;
                const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(kPi * x) / (kPi * x);
                const double window = 0.5 + 0.5 * std::cos(kPi * x / kHalf);
                value += samples[static_cast<std::size_t>(at)] * sinc * window;
            }
            out[i * kFactor + static_cast<std::size_t>(phase)] = static_cast<float>(value);
        }
    }
    return out;
}

void scale(std::vector<float>& samples, double gain)
{
    for (float& s : samples) {
        s = static_cast<float>(s * gain);
    }
}

// One pass of the look-ahead limiter: nothing above `ceiling` (linear) afterwards, or very
// little between samples.
void limit(std::vector<float>& samples, int rate, double ceiling)
{
    const std::size_t n = samples.size();
    const auto ahead = static_cast<std::size_t>(std::max(1, rate * 3 / 1000));
    // Each sample's magnitude is the largest of the oversampled signal around it, so peaks
    // between samples are held down too.
    const std::vector<float> fine = oversampled(samples);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        double magnitude = 0;
        for (std::size_t k = i * 4 >= 3 ? i * 4 - 3 : 0; k <= std::min(fine.size() - 1, i * 4 + 3); ++k) {
            magnitude = std::max(magnitude, static_cast<double>(std::abs(fine[k])));
        }
        need[i] = magnitude > ceiling ? ceiling / magnitude : 1.0;
    }
    // The least gain needed within `ahead` samples either side (a sliding minimum) …
    std::vector<double> least(n);
    std::deque<std::size_t> window;
    for (std::size_t i = 0; i < n + ahead; ++i) {
        if (i < n) {
            while (!window.empty() && need[window.back()] >= need[i]) {
                window.pop_back();
            }
            window.push_back(i);
        }
        if (i >= ahead) {
            const std::size_t centre = i - ahead;
            while (window.front() + ahead < centre) {
                window.pop_front();
            }
            least[centre] = need[window.front()];
        }
    }
    // … averaged over the same span, which keeps every peak under the ceiling and turns the
    // gain's steps into ramps; then a slow recovery.
    const double recovery = 1.0 - std::exp(-1.0 / (0.04 * rate));
    // Past either end the first and the last of the minima stand in, so a peak at the very
    // start or end is held down as well as one in the middle.
    const auto leastAt = [&](long at) {
        return least[static_cast<std::size_t>(std::clamp(at, 0L, static_cast<long>(n) - 1))];
    };
    const long reach = static_cast<long>(ahead);
    double running = 0;
    for (long at = -reach; at <= reach; ++at) {
        running += leastAt(at);
    }
    double gain = 1;
    const auto span = static_cast<double>(2 * ahead + 1);
    for (std::size_t centre = 0; centre < n; ++centre) {
        if (centre > 0) {
            const long c = static_cast<long>(centre);
            running += leastAt(c + reach) - leastAt(c - reach - 1);
        }
        const double smooth = running / span;
        gain = std::min(smooth, gain + (1 - gain) * recovery);
        samples[centre] = static_cast<float>(samples[centre] * gain);
    }
}

} // namespace

double integrated(const std::vector<float>& samples, int rate)
{
    const std::vector<double> weighted = kWeighted(samples, rate);
    const std::size_t block = static_cast<std::size_t>(rate) * 4 / 10;
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    if (weighted.size() < block) {
        double sum = 0;
        for (double v : weighted) {
            sum += v * v;
        }
        blocks.push_back(weighted.empty() ? 0 : sum / static_cast<double>(block));
    }
    for (std::size_t start = 0; start + block <= weighted.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) {
            sum += weighted[i] * weighted[i];
        }
        blocks.push_back(sum / static_cast<double>(block));
    }
    const double ungated = gatedMean(blocks, kAbsoluteGate);
    return blockLoudness(gatedMean(blocks, blockLoudness(ungated) + kRelativeGate));
}

double truePeak(const std::vector<float>& samples)
{
    double peak = 0;
    for (float s : oversampled(samples)) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    return toDb(peak);
}

void level(std::vector<float>& samples, int rate, double targetLufs, double peakCeilingDb, double mostLimitingDb)
{
    const double start = integrated(samples, rate);
    if (start <= kSilence) {
        return;
    }
    // The limiter takes loudness off as it holds peaks down, so the gain into it is found by
    // bisection: the gain whose limited result measures the target. Should a peak still
    // overshoot, the ceiling is lowered until the true peak is under it.
    const std::vector<float> original = samples;
    double ceiling = fromDb(peakCeilingDb - 0.1);
    for (int attempt = 0; attempt < 8; ++attempt) {
        double low = targetLufs - start - 6;
        double high = targetLufs - start + mostLimitingDb;
        for (int step = 0; step < 11; ++step) {
            const double gain = (low + high) / 2;
            samples = original;
            scale(samples, fromDb(gain));
            limit(samples, rate, ceiling);
            (integrated(samples, rate) < targetLufs ? low : high) = gain;
        }
        samples = original;
        scale(samples, fromDb(low));
        limit(samples, rate, ceiling);
        const double over = truePeak(samples) - peakCeilingDb;
        if (over <= 0) {
            return;
        }
        ceiling /= fromDb(over + 0.05);
    }
}

} // namespace loudness
