// Signal-processing building blocks for the sound synthesiser.
//
// Everything here uses only IEEE additions, multiplications and divisions
// (plus exact operations such as floor and ldexp), never the C library's
// transcendental functions, so a description renders to the same samples
// whatever standard library the tool is built against.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kLn2 = 0.69314718055994530942;

// sin(2*pi*p) for any p: reduce to a quarter turn, then a Taylor series
// accurate to about 1e-13.
inline double sin2pi(double p) {
    p -= std::floor(p);
    if (p > 0.5) p -= 1.0;
    if (p > 0.25)
        p = 0.5 - p;
    else if (p < -0.25)
        p = -0.5 - p;
    const double x = 2.0 * kPi * p;
    const double x2 = x * x;
    // Horner form of 1 - x^2/3! + x^4/5! - ..., the signs carried by -x2.
    double s = 1.0 / 355687428096000.0;  // 1/17!
    s = s * -x2 + 1.0 / 1307674368000.0;
    s = s * -x2 + 1.0 / 6227020800.0;
    s = s * -x2 + 1.0 / 39916800.0;
    s = s * -x2 + 1.0 / 362880.0;
    s = s * -x2 + 1.0 / 5040.0;
    s = s * -x2 + 1.0 / 120.0;
    s = s * -x2 + 1.0 / 6.0;
    s = s * -x2 + 1.0;
    return x * s;
}

inline double cos2pi(double p) { return sin2pi(p + 0.25); }

// e^x by splitting off powers of two.
inline double dexp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;
    // Taylor series to r^13 in Horner form; |r| <= ln2/2 keeps the error
    // below 1e-16.
    static constexpr double kInvFactorial[] = {
        1.0,        1.0,         1.0 / 2,      1.0 / 6,       1.0 / 24,       1.0 / 120,       1.0 / 720,
        1.0 / 5040, 1.0 / 40320, 1.0 / 362880, 1.0 / 3628800, 1.0 / 39916800, 1.0 / 479001600, 1.0 / 6227020800.0};
    double s = kInvFactorial[13];
    for (int n = 12; n >= 0; --n) s = s * r + kInvFactorial[n];
    return std::ldexp(s, static_cast<int>(k));
}

inline double dexp2(double x) { return dexp(x * kLn2); }

// Frequency ratio of a pitch offset in semitones.
inline double semitones(double st) { return dexp2(st / 12.0); }

// Smooth saturation: a rational tanh look-alike, exact +-1 beyond +-3.
inline double softClip(double x) {
    if (x >= 3.0) return 1.0;
    if (x <= -3.0) return -1.0;
    const double x2 = x * x;
    return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

// Marsaglia's xorshift32: tiny, fast and defined bit for bit everywhere.
class XorShift {
public:
    explicit XorShift(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(static_cast<std::int32_t>(next())) * (1.0 / 2147483648.0); }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next()) * (1.0 / 4294967296.0); }

private:
    std::uint32_t state_;
};

// FNV-1a, used to derive noise seeds from names and event numbers.
inline std::uint32_t hashMix(std::uint32_t h, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        h ^= (v >> (8 * i)) & 0xFFu;
        h *= 16777619u;
    }
    return h;
}

// Zero-delay-feedback state-variable filter (trapezoidal integration), which
// stays stable while its cutoff moves every few samples.
class Svf {
public:
    enum class Mode { Lowpass, Highpass, Bandpass, Notch };
    void set(double cutoffHz, double q, double rate) {
        double f = cutoffHz / rate;
        if (f < 1e-5) f = 1e-5;
        if (f > 0.45) f = 0.45;
        const double g = sin2pi(f * 0.5) / cos2pi(f * 0.5);  // tan(pi f)
        k_ = 1.0 / (q > 0.05 ? q : 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Filters a block in place; the mode is fixed per call so the loop does
    // not branch.
    template <Mode M>
    void run(double* x, int len) {
        for (int i = 0; i < len; ++i) {
            const double v0 = x[i];
            const double v3 = v0 - ic2_;
            const double v1 = a1_ * ic1_ + a2_ * v3;
            const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
            ic1_ = 2.0 * v1 - ic1_;
            ic2_ = 2.0 * v2 - ic2_;
            if constexpr (M == Mode::Lowpass)
                x[i] = v2;
            else if constexpr (M == Mode::Highpass)
                x[i] = v0 - k_ * v1 - v2;
            else if constexpr (M == Mode::Bandpass)
                x[i] = k_ * v1;  // unity gain at the centre
            else
                x[i] = v0 - k_ * v1;
        }
    }
    void process(double* x, int len, Mode mode) {
        switch (mode) {
            case Mode::Lowpass:
                run<Mode::Lowpass>(x, len);
                break;
            case Mode::Highpass:
                run<Mode::Highpass>(x, len);
                break;
            case Mode::Bandpass:
                run<Mode::Bandpass>(x, len);
                break;
            case Mode::Notch:
                run<Mode::Notch>(x, len);
                break;
        }
    }

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole low-pass; coefficient from the cutoff via the exact exponential.
class OnePole {
public:
    void setLowpass(double cutoffHz, double rate) { b_ = 1.0 - dexp(-2.0 * kPi * cutoffHz / rate); }
    double lowpass(double x) { return z_ += b_ * (x - z_); }
    double highpass(double x) { return x - lowpass(x); }

private:
    double b_ = 1.0, z_ = 0.0;
};

// A Schroeder-Moorer reverberator: eight damped combs in parallel (the
// well-known Freeverb tuning), shared by both channels, then a chain of four
// allpasses per channel, the right one's slightly longer for width.
class Reverb {
public:
    Reverb(double rate, double room, double damp, double width);
    // Adds the reverberated sum of inL and inR to outL and outR.
    void process(const std::vector<double>& inL, const std::vector<double>& inR, std::vector<double>& outL,
                 std::vector<double>& outR) const;

private:
    std::vector<std::size_t> comb_, apL_, apR_;
    double feedback_, damp_, width_;
};

// Mean square per sample of interleaved audio after a 100 Hz high-pass: deep
// bass adds much to the RMS but little to how loud music sounds, so the
// loudness measure leaves it out.
double weightedMeanSquare(const std::vector<double>& interleaved, int channels, double rate);

// Ping-pong echo with a darkening feedback path.
void echo(const std::vector<double>& inL, const std::vector<double>& inR, std::vector<double>& outL,
          std::vector<double>& outR, std::size_t delay, double feedback, double toneHz, double rate);

}  // namespace sfx
