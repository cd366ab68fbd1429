#include "dsp.h"

#include <algorithm>

namespace sfx {

namespace {

// Delay lengths in samples at 44.1 kHz; mutually prime-ish so the combs'
// echoes do not pile up on the same instants.
constexpr std::size_t kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllpassTuning[] = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;

std::size_t scaled(std::size_t samples, double rate) {
    const double v = std::floor(static_cast<double>(samples) * rate / 44100.0 + 0.5);
    return v < 1.0 ? 1 : static_cast<std::size_t>(v);
}

// The parallel combs over the whole signal, one delay line at a time: each
// line's loop is tight and its buffer stays in cache. Per sample the combs
// are summed in a fixed order.
std::vector<double> combBank(const std::vector<double>& in, const std::vector<std::size_t>& combs, double feedback,
                             double damp) {
    const std::size_t n = in.size();
    std::vector<double> out(n, 0.0), buf;
    for (const std::size_t len : combs) {
        buf.assign(len, 0.0);
        double store = 0.0;
        for (std::size_t i = 0, pos = 0; i < n;) {
            const std::size_t run = std::min(len - pos, n - i);
            for (std::size_t j = 0; j < run; ++j) {
                const double delayed = buf[pos + j];
                store = delayed * (1.0 - damp) + store * damp;
                buf[pos + j] = in[i + j] * 0.015 + store * feedback;
                out[i + j] += delayed;
            }
            i += run;
            pos += run;
            if (pos == len) pos = 0;
        }
    }
    return out;
}

// Schroeder allpasses in series, in place. Their gain is 1 at every
// frequency, so two chains of different lengths give the channels the same
// level note for note while still sounding apart.
void allpassChain(std::vector<double>& x, const std::vector<std::size_t>& allpasses) {
    constexpr double g = 0.5;
    const std::size_t n = x.size();
    std::vector<double> buf;
    for (const std::size_t len : allpasses) {
        buf.assign(len, 0.0);
        for (std::size_t i = 0, pos = 0; i < n;) {
            const std::size_t run = std::min(len - pos, n - i);
            for (std::size_t j = 0; j < run; ++j) {
                const double v = x[i + j] + g * buf[pos + j];
                x[i + j] = buf[pos + j] - g * v;
                buf[pos + j] = v;
            }
            i += run;
            pos += run;
            if (pos == len) pos = 0;
        }
    }
}

}  // namespace

Reverb::Reverb(double rate, double room, double damp, double width)
    : feedback_(0.7 + 0.28 * room), damp_(0.4 * damp), width_(width) {
    for (std::size_t t : kCombTuning) comb_.push_back(scaled(t, rate));
    for (std::size_t t : kAllpassTuning) {
        apL_.push_back(scaled(t, rate));
        apR_.push_back(scaled(t + kStereoSpread, rate));
    }
}

void Reverb::process(const std::vector<double>& inL, const std::vector<double>& inR, std::vector<double>& outL,
                     std::vector<double>& outR) const {
    std::vector<double> mono(inL.size());
    for (std::size_t n = 0; n < mono.size(); ++n) mono[n] = inL[n] + inR[n];
    std::vector<double> wetL = combBank(mono, comb_, feedback_, damp_);
    std::vector<double> wetR = wetL;
    allpassChain(wetL, apL_);
    allpassChain(wetR, apR_);
    // The wet level that makes white noise come back about 6 dB above what
    // was sent in, spread between the channels by the width.
    constexpr double kWet = 16.0;
    const double w1 = kWet * (0.5 + 0.5 * width_);
    const double w2 = kWet * (0.5 - 0.5 * width_);
    for (std::size_t n = 0; n < mono.size(); ++n) {
        outL[n] += wetL[n] * w1 + wetR[n] * w2;
        outR[n] += wetR[n] * w1 + wetL[n] * w2;
    }
}

double weightedMeanSquare(const std::vector<double>& interleaved, int channels, double rate) {
    if (interleaved.empty() || channels < 1) return 0.0;
    double sum = 0.0;
    const auto step = static_cast<std::size_t>(channels);
    std::vector<double> x;
    for (std::size_t c = 0; c < step; ++c) {
        x.clear();
        for (std::size_t i = c; i < interleaved.size(); i += step) x.push_back(interleaved[i]);
        Svf hp;
        hp.set(100.0, 0.707, rate);
        hp.process(x.data(), static_cast<int>(x.size()), Svf::Mode::Highpass);
        for (double v : x) sum += v * v;
    }
    return sum / static_cast<double>(interleaved.size());
}

void echo(const std::vector<double>& inL, const std::vector<double>& inR, std::vector<double>& outL,
          std::vector<double>& outR, std::size_t delay, double feedback, double toneHz, double rate) {
    if (delay == 0) return;
    std::vector<double> lineL(delay, 0.0), lineR(delay, 0.0);
    OnePole toneL, toneR;
    toneL.setLowpass(toneHz, rate);
    toneR.setLowpass(toneHz, rate);
    std::size_t pos = 0;
    for (std::size_t n = 0; n < inL.size(); ++n) {
        const double dl = lineL[pos];
        const double dr = lineR[pos];
        // Cross-feeding makes each repeat bounce to the other side.
        lineL[pos] = inL[n] * 0.5 + inR[n] * 0.5 + toneL.lowpass(dr) * feedback;
        lineR[pos] = toneR.lowpass(dl) * feedback;
        outL[n] += dl;
        outR[n] += dr;
        if (++pos == delay) pos = 0;
    }
}

}  // namespace sfx
