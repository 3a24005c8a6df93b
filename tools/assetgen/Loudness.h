#pragma once

#include <vector>

/// Loudness measures of a mono signal (samples in -1..1) at `rate` samples a second, as
/// broadcast loudness meters take them: K-weighted, gated, in LUFS; peaks in dBFS.
namespace loudness {

/// Integrated loudness over 400 ms blocks (75 % overlap) with the absolute (-70 LUFS) and
/// relative (-10 LU) gates. A sound shorter than one block is measured as one block.
double integrated(const std::vector<float>& samples, int rate);

/// The true peak: the largest magnitude of the signal oversampled four times, in dBFS.
double truePeak(const std::vector<float>& samples);

/// Scales the sound to `targetLufs` and keeps its true peak at or under `peakCeilingDb`,
/// with a look-ahead limiter (gain falls smoothly in the 3 ms before a peak and recovers
/// over about 40 ms). A sound that would need more than `mostLimitingDb` of limiting to get
/// there stays quieter than the target.
void level(std::vector<float>& samples, int rate, double targetLufs, double peakCeilingDb, double mostLimitingDb);

} // namespace loudness
