/*
 * Reads the named effect and music clips, measures them, prints a table row for each readable one
 * and reports the limits it breaks, then compares the effect list file with the built-in names. A
 * clip runs from readWav through measure, which works channel by channel, into a chain of limits;
 * piano clips also pass through fundamental and looping ones through edgeLevels. The checks share
 * one problem counter, which becomes the return value, so a bad clip does not stop the rest.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dsp.h"
#include "wav.h"

namespace sfx {

namespace {

// Levels are linear, as fractions of 16-bit full scale; they become dB only when printed.
struct Measure {
    double seconds = 0, peak = 0, rms = 0, dc = 0, loudness = 0;
    double seamJump = 0, seamTypical = 0;  // of the channel nearest to failing
    bool seamMeasured = false;
};

std::vector<double> channel(const WavInfo& w, int c) {
    std::vector<double> x;
    x.reserve(w.samples.size() / static_cast<std::size_t>(w.channels));
    // Interleaved audio: in stereo, channel 1 takes samples 1, 3, 5 and so on.
    for (std::size_t i = static_cast<std::size_t>(c); i < w.samples.size(); i += static_cast<std::size_t>(w.channels))
        x.push_back(w.samples[i] / 32768.0);
    return x;
}

Measure measure(const WavInfo& w) {
    Measure m;
    const std::size_t frames = w.samples.size() / static_cast<std::size_t>(w.channels);
    m.seconds = static_cast<double>(frames) / w.rate;
    double sq = 0;
    for (int c = 0; c < w.channels; ++c) {
        const std::vector<double> x = channel(w, c);
        double sum = 0;
        for (double v : x) {
            m.peak = std::max(m.peak, std::abs(v));
            sq += v * v;
            sum += v;
        }
        // Keeps the worst channel, since offsets of +0.02 and -0.02 would cancel in a common mean.
        if (!x.empty()) m.dc = std::max(m.dc, std::abs(sum / static_cast<double>(x.size())));
        // The step from the last sample to the first, against the RMS step size
        // within 10 ms either side of the seam.
        const auto win = static_cast<std::size_t>(w.rate / 100);
        // Keeps the two windows from overlapping: at 44.1 kHz win is 441, so a channel needs at
        // least 884 samples. Shorter ones leave the seam values at 0.
        if (x.size() > 2 * win + 1) {
            double d2 = 0;
            for (std::size_t i = 0; i < win; ++i) {
                const double a = x[i + 1] - x[i];
                const double b = x[x.size() - 1 - i] - x[x.size() - 2 - i];
                d2 += a * a + b * b;
            }
            const double typical = std::sqrt(d2 / static_cast<double>(2 * win));
            const double jump = std::abs(x.front() - x.back());
            // Ranks channels by their margin over the same factor of 4 that checkAssets applies. A
            // jump of 0.010 with typical 0.001 scores 0.006 and beats a jump of 0.020 with typical
            // 0.005, which scores 0.
            if (!m.seamMeasured || jump - 4 * typical > m.seamJump - 4 * m.seamTypical) {
                m.seamMeasured = true;
                m.seamJump = jump;
                m.seamTypical = typical;
            }
        }
    }
    // The squares were pooled over the channels, so the divisor is the count of all samples, not
    // of frames.
    if (!w.samples.empty()) m.rms = std::sqrt(sq / static_cast<double>(w.samples.size()));
    std::vector<double> all(w.samples.begin(), w.samples.end());
    for (double& v : all) v /= 32768.0;
    m.loudness = std::sqrt(weightedMeanSquare(all, w.channels, w.rate));
    return m;
}

// Fundamental by normalised autocorrelation over 60-260 ms (after the hammer),
// taking the shortest lag that nearly matches the best one so an octave below
// is not mistaken for the note.
double fundamental(const WavInfo& w) {
    const std::vector<double> x = channel(w, 0);
    const auto begin = static_cast<std::size_t>(0.06 * w.rate);
    const auto len = static_cast<std::size_t>(0.2 * w.rate);
    // At 44.1 kHz the lags run from 44 to 441 samples, so pitches from about 1002 down to 100 Hz
    // can be found.
    const int minLag = w.rate / 1000, maxLag = w.rate / 100;
    // The furthest read is x[begin + len + maxLag]. A clip too short for it yields 0, which the
    // tuning check then reports as off pitch.
    if (x.size() < begin + len + static_cast<std::size_t>(maxLag) + 2) return 0;
    std::vector<double> r(static_cast<std::size_t>(maxLag) + 2, 0.0);
    double best = 0;
    // One lag beyond maxLag is computed so that the peak test below has a right-hand neighbour; it
    // does not count towards best.
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = begin; i < begin + len; ++i) {
            const double a = x[i], b = x[i + static_cast<std::size_t>(lag)];
            xy += a * b;
            xx += a * a;
            yy += b * b;
        }
        r[static_cast<std::size_t>(lag)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        if (lag <= maxLag) best = std::max(best, r[static_cast<std::size_t>(lag)]);
    }
    for (int lag = minLag + 1; lag <= maxLag; ++lag) {
        const auto k = static_cast<std::size_t>(lag);
        if (r[k] >= 0.9 * best && r[k] >= r[k - 1] && r[k] >= r[k + 1]) {
            // Fits a parabola through the peak and its neighbours to get a fractional lag. For
            // 0.90, 0.98, 0.94, den is -0.12 and shift is +0.17, towards the higher side. Near lag
            // 89 a whole sample is already 1.1% in pitch, more than the tolerance.
            const double den = r[k - 1] - 2 * r[k] + r[k + 1];
            const double shift = den != 0 ? 0.5 * (r[k - 1] - r[k + 1]) / den : 0;
            return w.rate / (lag + shift);
        }
    }
    return 0;
}

// Level in dB of the first and of the last 5 ms against the whole clip: a
// steady texture that really loops keeps its level up to both ends, where a
// cut or a fade would let it sag.
std::pair<double, double> edgeLevels(const WavInfo& w) {
    const std::vector<double> x = channel(w, 0);
    const auto n = static_cast<std::size_t>(w.rate / 200);
    auto rms = [&](std::size_t from, std::size_t count) {
        double sq = 0;
        for (std::size_t i = from; i < from + count; ++i) sq += x[i] * x[i];
        // The tiny offset keeps a silent clip from causing a division by zero or the logarithm of
        // zero.
        return std::sqrt(sq / static_cast<double>(count)) + 1e-12;
    };
    if (x.size() < 2 * n) return {-100, -100};
    const double all = rms(0, x.size());
    return {20 * std::log10(rms(0, n) / all), 20 * std::log10(rms(x.size() - n, n) / all)};
}

// Takes the text between quotes verbatim, without decoding escapes. On an early return ok stays
// false while the result may hold the strings read so far, so test ok first.
std::vector<std::string> jsonStrings(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    ok = false;
    std::size_t i = s.find_first_not_of(" \t\r\n");
    if (!in.good() && s.empty()) return out;
    if (i == std::string::npos || s[i] != '[') return out;
    ++i;
    while (true) {
        i = s.find_first_not_of(" \t\r\n", i);
        if (i == std::string::npos) return out;
        if (s[i] == ']') break;
        if (s[i] != '"') return out;
        const std::size_t close = s.find('"', i + 1);
        if (close == std::string::npos) return out;
        out.push_back(s.substr(i + 1, close - i - 1));
        i = s.find_first_not_of(" \t\r\n", close + 1);
        if (i == std::string::npos) return out;
        if (s[i] == ',')
            ++i;
        else if (s[i] != ']')
            return out;
    }
    // Only whitespace may follow the closing bracket.
    ok = s.find_first_not_of(" \t\r\n", i + 1) == std::string::npos;
    return out;
}

}  // namespace

int checkAssets(const std::filesystem::path& assets, bool lossy) {
    int problems = 0;
    auto problem = [&](const std::string& name, const std::string& what) {
        std::printf("PROBLEM %s: %s\n", name.c_str(), what.c_str());
        ++problems;
    };
    static constexpr double kPianoHz[] = {261.63, 293.66, 329.63, 349.23, 392.00, 440.00, 493.88};

    std::printf("%-14s %6s %2s %8s %6s %7s %7s %8s %15s %7s\n", "clip", "rate", "ch", "seconds", "peak", "rms_dB",
                "loud_dB", "dc", "seam/typical", "f0_Hz");
    std::uintmax_t musicBytes = 0;
    auto one = [&](const std::string& name, bool music) {
        const auto file = assets / "Audio" / (music ? "BGM" : "SE") / (name + ".wav");
        const WavInfo w = readWav(file);
        // An unreadable clip counts as one problem and gets no table row, as there is nothing to
        // measure.
        if (!w.ok) return problem(name, w.error);
        if (music) musicBytes += std::filesystem::file_size(file);
        const Measure m = measure(w);
        const bool loops = music || name == "shower";
        const bool piano = name.rfind("piano_", 0) == 0;
        const double f0 = piano ? fundamental(w) : 0;
        char seam[32] = "-";
        if (loops) std::snprintf(seam, sizeof seam, "%.4f/%.4f", m.seamJump, m.seamTypical);
        std::printf("%-14s %6d %2d %8.3f %6.3f %7.1f %7.1f %8.5f %15s %7.1f\n", name.c_str(), w.rate, w.channels,
                    m.seconds, m.peak, 20 * std::log10(std::max(m.rms, 1e-9)),
                    20 * std::log10(std::max(m.loudness, 1e-9)), m.dc, seam, f0);

        if (w.rate != 44100) problem(name, "unexpected sample rate");
        if (music ? w.channels > 2 : w.channels != 1) problem(name, "unexpected channel count");
        // Music long enough that a long stage does not hear it come round too often.
        double lo = music ? 90 : 0.02, hi = music ? 150 : 3.0;
        // These override one bound each: "text" keeps the 0.02 s minimum, while "clear" and
        // "shower" keep the 3 s maximum.
        if (name == "text") hi = 0.06;
        if (name == "clear" || name == "shower") lo = 1.5;
        if (m.seconds < lo || m.seconds > hi)
            problem(name, "length outside " + std::to_string(lo) + ".." + std::to_string(hi) + " s");
        if (m.peak < 0.05 || m.rms < 0.003) problem(name, "(nearly) silent");
        if (m.peak >= 0.98) problem(name, "clipping");
        if (m.dc > 0.01) problem(name, "DC offset");
        // With a typical step of 0.002 the limit is 0.009, or 0.028 for lossy input. The fixed
        // part leaves very quiet seams some room.
        if (loops && m.seamJump > 4 * m.seamTypical + (lossy ? kLossySeamStep : 0.001)) problem(name, "audible jump where the loop wraps");
        if (loops) {
            // Whatever sounds at the end rings on past the seam, so the start
            // cannot be much quieter than the end: if it is, the tail was lost.
            const auto [head, end] = edgeLevels(w);
            // Both levels are relative to the whole clip, so their difference compares the ends
            // directly: a start at -6 dB and an end at -1 dB give -5 and fail.
            if (head - end < -4) problem(name, "the sound at the end does not carry on into the start");
        }
        if (name == "shower") {
            const auto [head, end] = edgeLevels(w);
            if (head < -3 || end < -3) problem(name, "level sags at the loop ends (cut or faded, not looped)");
        }
        if (piano) {
            // The last digit of the name picks the pitch: "piano_1" gives index 0, 261.63 Hz. A
            // new piano name must end in 1 to 7 or the table must grow.
            const double want = kPianoHz[name.back() - '1'];
            if (std::abs(f0 / want - 1) > 0.01)
                problem(name, "fundamental " + std::to_string(f0) + " Hz, want " + std::to_string(want));
        }
    };
    for (auto n : kEffectNames) one(std::string(n), false);
    for (auto n : kMusicNames) one(std::string(n), true);
    std::printf("music total: %.1f MB\n", static_cast<double>(musicBytes) / 1e6);

    bool ok = false;
    const auto list = jsonStrings(assets / "Audio" / "SEData.json", ok);
    if (!ok)
        problem("SEData.json", "missing or not a JSON list of strings");
    else if (!std::equal(list.begin(), list.end(), kEffectNames.begin(), kEffectNames.end()))
        problem("SEData.json", "does not list the 22 effects in order");
    std::printf("%d problem(s)\n", problems);
    return problems;
}

}  // namespace sfx
