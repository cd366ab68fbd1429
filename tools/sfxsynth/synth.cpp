/*
 * Turns one described sound into finished 16-bit samples. render() has voicesOf() flatten tracks
 * and events into voices timed in seconds, then renderVoice() adds each voice to shared buses that
 * span the whole render. Echo and reverb run on their send buses once the voices are in; DC
 * removal, the loop fold or closing fade, and scaling follow in that order. Samples stay doubles
 * of arbitrary level until the last step, because the gain depends on the finished mix. Inside a
 * voice, audio moves in blocks of at most 32 samples, and pitch, formants and filter cutoffs
 * change only between blocks.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dsp.h"

namespace sfx {

namespace {

// How often pitch, filter and formant settings are recomputed, in samples.
constexpr int kControlBlock = 32;
// Envelope segments fall by this many time constants over their stated
// time, about -26 dB.
constexpr double kSegmentFall = 3.0;

// One note to render, with tempo and transposition already worked in. ins is borrowed and must
// stay valid until the voice has been rendered.
struct Voice {
    const Instrument* ins = nullptr;
    double pitch = 69.0;
    double start = 0.0;  // seconds
    double gate = 0.1;   // seconds held before release
    double velocity = 0.8;
    Send send;
    std::uint32_t seed = 1;
};

// The mix plus the send buses feeding the reverb and the echo; a send bus
// stays empty when its sound has no such effect.
struct Buses {
    std::vector<double> dryL, dryR, revL, revR, echoL, echoR;
    // A disabled bus has size 0, which renderVoice() tests before it writes to one.
    Buses(std::size_t n, bool reverb, bool echo)
        : dryL(n), dryR(n), revL(reverb ? n : 0), revR(reverb ? n : 0), echoL(echo ? n : 0), echoR(echo ? n : 0) {}
};

// ADSR stepped once per sample. Attack is linear; decay and release are
// exponential, and the release also fades linearly so it ends at exactly 0.
class Envelope {
public:
    // Times become sample counts, with the gate rounded to the nearest sample. The multipliers are
    // exp(-3 / samples), so after the stated time about 5% of the distance is left; the decay
    // simply keeps going towards sustain. A decay of 0 gives a multiplier of 0, which lands on
    // sustain one sample after the peak.
    Envelope(const Adsr& e, double gate, double rate)
        : attack_(e.attack * rate),
          sustain_(e.sustain),
          gate_(static_cast<long>(std::floor(gate * rate + 0.5))),
          release_(e.release * rate),
          decaySamples_(e.decay * rate),
          decayMul_(e.decay > 0 ? dexp(-kSegmentFall / (e.decay * rate)) : 0.0),
          releaseMul_(e.release > 0 ? dexp(-kSegmentFall / (e.release * rate)) : 0.0) {}

    // Samples until the envelope has finished.
    long length() const { return gate_ + static_cast<long>(std::ceil(release_)); }
    // With a sustain of 0 the level can only fall once the attack is over. The test on n_ is
    // needed because the level is also near 0 when the attack begins.
    bool silentForGood() const { return n_ > attack_ && sustain_ == 0.0 && level_ < 1e-5; }

    // The same curve evaluated directly, for control-rate use.
    double valueAt(long n) const {
        // The release starts from the last held sample, as next() does through held_. With a gate
        // of 10 samples and a release of 100, n = 60 gives m = 50 and a factor of exp(-1.5) * 0.5,
        // about 0.11. A gate of 0 has no held sample and yields 0.
        if (n >= gate_) {
            const double m = static_cast<double>(n - gate_);
            // A release of 0 always returns here, before the divisions by release_.
            if (m >= release_ || gate_ == 0) return 0.0;
            return heldAt(gate_ - 1) * dexp(-kSegmentFall * m / release_) * (1.0 - m / release_);
        }
        return heldAt(n);
    }

    // Call once per sample, in order: each call advances n_ and the running products toSustain_
    // and relGain_, which stand in for an exponential per sample.
    double next() {
        const long n = n_++;
        if (n < gate_) {
            if (n < attack_) {
                level_ = static_cast<double>(n) / attack_;
            } else {
                level_ = sustain_ + (1.0 - sustain_) * toSustain_;
                toSustain_ *= decayMul_;
            }
            // Remembering the level reached lets a gate shorter than the attack release from part
            // way up without a jump.
            held_ = level_;
            relGain_ = 1.0;
            return level_;
        }
        const double m = static_cast<double>(n - gate_);
        if (m >= release_) return level_ = 0.0;
        level_ = held_ * relGain_ * (1.0 - m / release_);
        relGain_ *= releaseMul_;
        return level_;
    }

private:
    double attack_, sustain_;
    long gate_;
    double release_, decaySamples_, decayMul_, releaseMul_;
    double heldAt(long n) const {
        if (n < attack_) return static_cast<double>(n) / attack_;
        // Sample ceil(attack_) is the first one next() treats as decay, so k is 0 there and both
        // curves agree: an attack_ of 2.5 gives k = 0 at n = 3.
        const double k = static_cast<double>(n) - std::ceil(attack_);
        const double fall = decayMul_ == 0.0 ? (k > 0 ? 0.0 : 1.0) : dexp(-kSegmentFall * k / decaySamples_);
        return sustain_ + (1.0 - sustain_) * fall;
    }

    // Running state of next(), also read by silentForGood(). valueAt() does not touch it and can
    // be asked for samples in any order.
    long n_ = 0;
    double level_ = 0.0, held_ = 0.0, toSustain_ = 1.0, relGain_ = 1.0;
};

// Correction that smooths a jump at phase 0 over one sample on each side, to reduce aliasing. t is
// the phase in [0, 1) and dt the phase step per sample, which must stay below 0.5 or the two
// ranges overlap. The value climbs from 0 to 1 before the wrap and from -1 back to 0 after it. For
// a saw at p = 0 this gives -1 - (-1) = 0, the middle of its jump.
double polyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// sin(2*pi*p) for p in [0, 1), cheaper than sin2pi: degree 11, error below
// 1e-7, far under 16-bit resolution. Used for audio-rate oscillators.
inline double fastSine(double p) {
    // Fold the phase into [-0.25, 0.25], where the short series is accurate, without changing the
    // sine: 0.7 becomes -0.3 and then -0.2.
    if (p > 0.5) p -= 1.0;
    if (p > 0.25)
        p = 0.5 - p;
    else if (p < -0.25)
        p = -0.5 - p;
    const double x = 2.0 * kPi * p;
    // The minus sign sits in y, so the coefficients 1/11! to 1/3! can all be positive and the
    // terms still alternate.
    const double y = -x * x;
    double s = 1.0 / 39916800.0;
    s = s * y + 1.0 / 362880.0;
    s = s * y + 1.0 / 5040.0;
    s = s * y + 1.0 / 120.0;
    s = s * y + 1.0 / 6.0;
    s = s * y + 1.0;
    return x * s;
}

// One running oscillator. phase is in cycles and inc in cycles per sample; baseInc is the step
// without pitch envelope or vibrato, from which renderVoice() sets inc before each block. amp is
// the gain at the start of the block.
struct OscState {
    const Oscillator* def = nullptr;
    double phase = 0.0, baseInc = 0.0, inc = 0.0, amp = 1.0, decayMul = 1.0;
    // One entry more than a block has samples, because run() needs decayPow[len] to carry amp into
    // the next block.
    std::array<double, kControlBlock + 1> decayPow{};  // decayMul^i
    OnePole lp, hp;
    XorShift rng{1};

    // Adds len samples to acc. The wave is chosen once per block, not per
    // sample.
    void addBlock(double* acc, int len) {
        switch (def->wave) {
            case Wave::Sine:
                run(acc, len, [](double p, double) { return fastSine(p); });
                break;
            case Wave::Triangle:
                run(acc, len, [](double p, double) { return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p; });
                break;
            case Wave::Saw:
                run(acc, len, [](double p, double dt) { return 2.0 * p - 1.0 - polyBlep(p, dt); });
                break;
            case Wave::Square:
            case Wave::Pulse: {
                const double w = def->wave == Wave::Square ? 0.5 : def->width;
                run(acc, len, [w](double p, double dt) {
                    // q is the phase counted from the falling edge at w: with w = 0.25, p = 0.25
                    // gives q = 1.0, which wraps to 0. The falling edge thus gets its own
                    // correction, with the opposite sign to the rising one.
                    double q = p + 1.0 - w;
                    if (q >= 1.0) q -= 1.0;
                    return (p < w ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
                });
                break;
            }
            case Wave::Noise:
                run(acc, len, [this](double, double) { return rng.bipolar(); });
                break;
        }
    }

    template <class Gen>
    void run(double* acc, int len, Gen gen) {
        // Each phase is taken from the block start rather than accumulated, so
        // the loops carry no dependency from one sample to the next.
        const double* pw = decayPow.data();
        // The filters see the wave at full level, and the decaying gain is applied to their
        // output. That order needs a buffer; without filters the wave goes straight into acc.
        if (def->lowpass > 0 || def->highpass > 0) {
            double v[kControlBlock];
            for (int i = 0; i < len; ++i) {
                const double p = phase + i * inc;
                v[i] = gen(p - static_cast<double>(static_cast<long>(p)), inc);
            }
            if (def->lowpass > 0)
                for (int i = 0; i < len; ++i) v[i] = lp.lowpass(v[i]);
            if (def->highpass > 0)
                for (int i = 0; i < len; ++i) v[i] = hp.highpass(v[i]);
            for (int i = 0; i < len; ++i) acc[i] += v[i] * (amp * pw[i]);
        } else {
            for (int i = 0; i < len; ++i) {
                const double p = phase + i * inc;
                acc[i] += gen(p - static_cast<double>(static_cast<long>(p)), inc) * (amp * pw[i]);
            }
        }
        // Continue where this block ended. Wrapping to [0, 1) keeps the phase from growing and
        // losing precision over a long note, and lets the casts above work as a floor.
        phase += len * inc;
        phase -= std::floor(phase);
        amp *= pw[len];
    }
};

// Maps the filter modes of the model to those of the DSP code. The return after the switch is
// reached only by a value outside the enum.
Svf::Mode svfMode(FilterMode m) {
    switch (m) {
        case FilterMode::Lowpass:
            return Svf::Mode::Lowpass;
        case FilterMode::Highpass:
            return Svf::Mode::Highpass;
        case FilterMode::Bandpass:
            return Svf::Mode::Bandpass;
        case FilterMode::Notch:
            return Svf::Mode::Notch;
    }
    return Svf::Mode::Lowpass;
}

// Adds one voice to the buses. The signal passes through the oscillators, the formants side by
// side, the filters in series, the drive, and then envelope, tremolo and pan. Voices share nothing
// but the buses, and these are only added to.
void renderVoice(const Voice& v, double rate, double defaultReverb, Buses& out) {
    const Instrument& ins = *v.ins;
    Envelope amp(ins.env, v.gate, rate);
    Envelope fenv(ins.filterEnv, v.gate, rate);
    const double f0 = 440.0 * semitones(v.pitch - 69.0);

    std::vector<OscState> oscs(ins.oscillators.size());
    for (std::size_t i = 0; i < oscs.size(); ++i) {
        const Oscillator& d = ins.oscillators[i];
        OscState& o = oscs[i];
        o.def = &d;
        // Keeps the fractional part, so a negative phase works too: -0.25 becomes 0.75.
        o.phase = d.phase - std::floor(d.phase);
        o.baseInc = f0 * d.ratio * semitones(d.detune / 100.0) / rate;
        o.amp = d.gain;
        o.decayMul = d.decay > 0 ? dexp(-kSegmentFall / (d.decay * rate)) : 1.0;
        o.decayPow[0] = 1.0;
        for (std::size_t k = 1; k < o.decayPow.size(); ++k) o.decayPow[k] = o.decayPow[k - 1] * o.decayMul;
        // Mixing in the index gives the oscillators of a voice separate noise sequences that are
        // still the same on every run.
        o.rng = XorShift(hashMix(v.seed, static_cast<std::uint32_t>(i)));
        if (d.lowpass > 0) o.lp.setLowpass(d.lowpass, rate);
        // The high-pass is tuned with the same call as the low-pass; run() picks the output by
        // calling highpass().
        if (d.highpass > 0) o.hp.setLowpass(d.highpass, rate);
    }
    std::vector<Svf> formants(ins.formants.size());
    std::vector<Svf> filters(ins.filters.size());
    // No cutoff in Hz equals -1, so the first block sets the coefficients of each filter.
    std::vector<double> lastCutoff(ins.filters.size(), -1.0);
    const bool filterEnvUsed =
        std::any_of(ins.filters.begin(), ins.filters.end(), [](const Filter& f) { return f.envOctaves != 0.0; });
    std::vector<Svf::Mode> modes;
    for (const Filter& f : ins.filters) modes.push_back(svfMode(f.mode));

    const double pan = std::clamp(v.send.pan, -1.0, 1.0);
    // Equal-power panning over a quarter turn: -1 gives gains of 1 and 0, the centre 1/8 of a turn
    // and about 0.707 on both sides, +1 gives 0 and 1.
    const double gainL = cos2pi((pan + 1.0) / 8.0);
    const double gainR = sin2pi((pan + 1.0) / 8.0);
    const double level = v.velocity * ins.gain * v.send.gain;
    // A negative reverb send means the sound's default applies, while 0 keeps the voice dry. An
    // empty bus forces the send to 0, which skips the writes at the end of the block.
    const double revSend = out.revL.empty() ? 0.0 : v.send.reverb >= 0 ? v.send.reverb : defaultReverb;
    const double echoSend = out.echoL.empty() ? 0.0 : v.send.echo;

    const long first = static_cast<long>(std::floor(v.start * rate + 0.5));
    // Cut the voice where the buses end. For a one-shot that is the sound's length, so a long
    // release stops there.
    const long count = std::min<long>(amp.length(), static_cast<long>(out.dryL.size()) - first);
    const double tremInc = ins.tremoloRate / rate;
    // One oscillator without decay rules out the early stop on oscillator level below. An
    // instrument with no oscillators leaves this false and stops in its first block.
    const bool steady = std::any_of(oscs.begin(), oscs.end(), [](const OscState& o) { return o.decayMul == 1.0; });
    double block[kControlBlock];
    for (long n0 = 0; n0 < count; n0 += kControlBlock) {
        const int len = static_cast<int>(std::min<long>(kControlBlock, count - n0));
        // Control-rate updates at the start of each block.
        const double t = static_cast<double>(n0) / rate;
        if (amp.silentForGood()) break;
        if (!steady && std::all_of(oscs.begin(), oscs.end(), [](const OscState& o) { return std::abs(o.amp) < 1e-6; }))
            break;
        double st = ins.pitch.at(t);
        if (ins.vibratoCents != 0.0) {
            // The vibrato delay is a linear fade-in, not a wait: half way through it the depth is
            // already half.
            const double fade = ins.vibratoDelay > 0 ? std::min(1.0, t / ins.vibratoDelay) : 1.0;
            st += fade * ins.vibratoCents / 100.0 * sin2pi(ins.vibratoRate * t);
        }
        const double ratio = st != 0.0 ? semitones(st) : 1.0;
        // The cap keeps the pitch just under half the sample rate and meets polyBlep()'s need for
        // a step below 0.5.
        for (OscState& o : oscs) o.inc = std::min(o.baseInc * ratio, 0.49);
        for (std::size_t i = 0; i < formants.size(); ++i)
            formants[i].set(ins.formants[i].freq.at(t), ins.formants[i].q, rate);
        const double fe = filterEnvUsed ? fenv.valueAt(n0) : 0.0;
        for (std::size_t i = 0; i < filters.size(); ++i) {
            const Filter& f = ins.filters[i];
            // Key tracking is measured from pitch 60 and includes the current bend: pitch 72 with
            // keytrack 1 and no bend adds one octave.
            const double oct = f.envOctaves * fe + f.keytrack * (v.pitch + st - 60.0) / 12.0;
            const double cutoff = f.cutoff.at(t) * (oct != 0.0 ? dexp2(oct) : 1.0);
            // Recomputing the coefficients costs more than the block itself, so
            // skip it while nothing moves.
            if (cutoff != lastCutoff[i]) {
                filters[i].set(cutoff, f.q, rate);
                lastCutoff[i] = cutoff;
            }
        }

        std::fill(block, block + len, 0.0);
        for (OscState& o : oscs) o.addBlock(block, len);
        // Each formant filters the same untouched copy of the input, and block collects the
        // weighted sum.
        if (!formants.empty()) {
            double in[kControlBlock];
            std::copy(block, block + len, in);
            std::fill(block, block + len, 0.0);
            for (std::size_t i = 0; i < formants.size(); ++i) {
                double band[kControlBlock];
                std::copy(in, in + len, band);
                formants[i].process(band, len, Svf::Mode::Bandpass);
                const double g = ins.formants[i].gain;
                for (int j = 0; j < len; ++j) block[j] += g * band[j];
            }
        }
        // These work in place, each on the output of the one before, so their order in the
        // instrument matters.
        for (std::size_t i = 0; i < filters.size(); ++i) filters[i].process(block, len, modes[i]);
        // Driving ahead of the envelope keeps the amount of distortion from changing as the note
        // fades.
        if (ins.drive > 0)
            for (int j = 0; j < len; ++j) block[j] = softClip(block[j] * ins.drive) / ins.drive;
        for (int j = 0; j < len; ++j) {
            double a = amp.next() * level;
            // The gain swings between 1 and 1 - tremoloDepth, starting at 1 with each note.
            if (ins.tremoloDepth != 0.0)
                a *= 1.0 - ins.tremoloDepth * (0.5 - 0.5 * cos2pi(tremInc * static_cast<double>(n0 + j)));
            block[j] *= a;
        }
        const auto k = static_cast<std::size_t>(first + n0);
        double* dl = out.dryL.data() + k;
        double* dr = out.dryR.data() + k;
        for (int j = 0; j < len; ++j) {
            dl[j] += block[j] * gainL;
            dr[j] += block[j] * gainR;
        }
        // The sends are taken after envelope and pan, so the effects follow the note's level and
        // position.
        if (revSend != 0.0) {
            double* rl = out.revL.data() + k;
            double* rr = out.revR.data() + k;
            for (int j = 0; j < len; ++j) {
                rl[j] += block[j] * gainL * revSend;
                rr[j] += block[j] * gainR * revSend;
            }
        }
        if (echoSend != 0.0) {
            double* el = out.echoL.data() + k;
            double* er = out.echoR.data() + k;
            for (int j = 0; j < len; ++j) {
                el[j] += block[j] * gainL * echoSend;
                er[j] += block[j] * gainR * echoSend;
            }
        }
    }
}

// Seeds the noise from the name alone: a sound renders the same each time, and renaming it changes
// its noise.
std::uint32_t nameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = hashMix(h, c);
    return h;
}

// Lists the voices of a sound, tracks first and then events. Each track starts again at time 0, so
// tracks play together while the patterns in a sequence follow one another.
std::vector<Voice> voicesOf(const Sound& s) {
    std::vector<Voice> voices;
    const double secondsPerWhole = 4.0 * 60.0 / s.tempo;
    std::uint32_t serial = 0;
    const std::uint32_t base = nameSeed(s.name);
    for (const Track& t : s.tracks) {
        double at = 0.0;  // whole notes
        for (const PatternRef& ref : t.sequence) {
            for (int rep = 0; rep < ref.repeat; ++rep) {
                // An entry without a pattern is a rest of one bar: a meter of 3 advances by 0.75
                // whole notes.
                if (!ref.pattern) {
                    at += s.meter / 4.0;
                    continue;
                }
                const Pattern& p = *ref.pattern;
                for (const PatternNote& n : p.notes) {
                    Voice v;
                    v.ins = t.instrument;
                    // Hits play at the instrument's base note and ignore both transpositions.
                    v.pitch = n.hit ? t.instrument->baseNote : n.pitch + t.transpose + ref.transpose;
                    // At tempo 120 a whole note lasts 2 s, so step 4 of a pattern with 1/16 steps
                    // starts 0.5 s after the pattern.
                    v.start = (at + n.start * p.step) * secondsPerWhole;
                    v.gate = n.length * p.step * p.gate * secondsPerWhole;
                    v.velocity = n.velocity;
                    v.send = t.send;
                    // The serial runs on through tracks and events, so inserting a note also
                    // changes the noise of those listed after it.
                    v.seed = hashMix(base, ++serial);
                    voices.push_back(v);
                }
                at += p.steps * p.step;
            }
        }
    }
    for (const Event& e : s.events) {
        Voice v;
        v.ins = e.instrument;
        v.pitch = e.pitch;
        v.start = e.start;
        v.gate = e.length;
        v.velocity = e.velocity;
        v.send = e.send;
        v.seed = hashMix(base, ++serial);
        voices.push_back(v);
    }
    return voices;
}

}  // namespace

Clip render(const Sound& s) {
    const double rate = s.rate;
    // Music takes its length from the bars: 4 bars of 4 beats at tempo 120 last 8 s. Other kinds
    // state it in seconds.
    const double seconds = s.kind == Sound::Kind::Music ? s.bars * s.meter * 60.0 / s.tempo : s.length;
    const auto period = static_cast<std::size_t>(std::floor(seconds * rate + 0.5));
    // Notes from the end on can never sound: a one-shot is over by then and a
    // loop starts again.
    std::vector<Voice> voices = voicesOf(s);
    std::erase_if(voices, [&](const Voice& v) { return v.start >= seconds; });

    double lastEnd = seconds;
    for (const Voice& v : voices) lastEnd = std::max(lastEnd, v.start + v.gate + v.ins->env.release);
    // A one-shot is cut at its length; a loop keeps everything that sounds on,
    // to fold it back over the start. A minute past the end is plenty; a note
    // held longer trips the tail check below.
    const double rendered = s.loop ? std::min(lastEnd, seconds + 60.0) + s.tail : seconds;
    // The extra sample leaves room for a note whose start rounds up to the very end.
    Buses bus(static_cast<std::size_t>(std::ceil(rendered * rate)) + 1, s.reverb, s.echoTime > 0);

    for (const Voice& v : voices) renderVoice(v, rate, s.reverbSend, bus);
    // The echo is given only its own sends and the dry mix, so its repeats do not feed the reverb.
    // The delay is a whole number of samples: 0.25 s at 44100 Hz is 11025.
    if (s.echoTime > 0) {
        const auto delay = static_cast<std::size_t>(std::floor(s.echoTime * rate + 0.5));
        echo(bus.echoL, bus.echoR, bus.dryL, bus.dryR, delay, s.echoFeedback, s.echoTone, rate);
    }
    if (s.reverb)
        Reverb(rate, s.reverbRoom, s.reverbDamp, s.reverbWidth).process(bus.revL, bus.revR, bus.dryL, bus.dryR);

    // Remove any DC with a gentle high-pass (about 8 Hz).
    const double pole = dexp(-2.0 * kPi * 8.0 / rate);
    for (auto* ch : {&bus.dryL, &bus.dryR}) {
        double x1 = 0.0, y1 = 0.0;
        for (double& x : *ch) {
            // Each output is the change in input plus most of the previous output, so a constant
            // level dies away. x1 must take the input before x is overwritten.
            const double y = x - x1 + pole * y1;
            x1 = x;
            x = y1 = y;
        }
    }

    if (s.loop) {
        // What is cut off at the end of the render would be missing from the
        // wrapped loop as a step somewhere inside it: insist that it has died away.
        double all = 0.0, last = 0.0;
        // The last 50 ms, or the whole buffer if it is shorter, must stay within 1/10000 of the
        // overall peak (-80 dB). Pure silence passes, as 0 is not greater than 0.
        const std::size_t n = bus.dryL.size(), lastFrom = n - std::min(n, static_cast<std::size_t>(rate * 0.05));
        for (std::size_t i = 0; i < n; ++i) {
            const double a = std::max(std::abs(bus.dryL[i]), std::abs(bus.dryR[i]));
            all = std::max(all, a);
            if (i >= lastFrom) last = std::max(last, a);
        }
        if (last > all * 1e-4)
            throw DescriptionError(s.source + ": '" + s.name + "' still sounds at the end of its tail; raise 'tail'");
    }

    // Everything above is linear and time-invariant, so adding what sounds past
    // the loop end onto the start gives exactly the steady state of endless
    // repetition: the last sample runs on into the first without a seam.
    std::vector<double> left(period, 0.0), right(period, 0.0);
    const std::size_t kept = s.loop ? bus.dryL.size() : std::min(period, bus.dryL.size());
    for (std::size_t i = 0; i < kept; ++i) {
        // A tail longer than the loop wraps several times: with a period of 1000, samples 0, 1000
        // and 2000 all land on 0. One-shots keep at most one period and never wrap.
        left[i % period] += bus.dryL[i];
        right[i % period] += bus.dryR[i];
    }
    if (!s.loop) {
        // A short fade so a one-shot that still sounds at its cut ends on zero.
        const std::size_t fade = std::min<std::size_t>(period, static_cast<std::size_t>(rate * 0.005));
        // Runs backwards from the end: the last sample is multiplied by 0, and the gain rises
        // towards 1 further in.
        for (std::size_t i = 0; i < fade; ++i) {
            const double g = static_cast<double>(i) / static_cast<double>(fade);
            left[period - 1 - i] *= g;
            right[period - 1 - i] *= g;
        }
    }

    Clip clip;
    clip.rate = s.rate;
    clip.channels = s.channels;
    std::vector<double> mixed;
    if (s.channels == 1) {
        mixed.resize(period);
        for (std::size_t i = 0; i < period; ++i) mixed[i] = 0.5 * (left[i] + right[i]);
    } else {
        mixed.resize(2 * period);
        for (std::size_t i = 0; i < period; ++i) {
            mixed[2 * i] = left[i];
            mixed[2 * i + 1] = right[i];
        }
    }
    double peak = 0.0;
    for (double x : mixed) peak = std::max(peak, std::abs(x));
    // Scale the highest sample to exactly level. Silence keeps a scale of 0, which avoids dividing
    // by zero.
    double scale = peak > 0 ? s.level / peak : 0.0;
    const double energy = s.loudness < 0 ? weightedMeanSquare(mixed, s.channels, rate) : 0.0;
    if (energy > 0) {
        // Bring the loudness to the target unless that would push the peak past level.
        const double rms = std::sqrt(energy);
        // The constant is ln 10, so the exponential turns decibels into a ratio. A loudness of -20
        // aims at 0.1; with an rms of 0.2 the scale is 0.5, unless the peak limit is lower.
        scale = std::min(scale, dexp(s.loudness / 20.0 * 2.30258509299404568402) / rms);
    }
    clip.samples.resize(mixed.size());
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // Round to the nearest step, then clamp to a range that is symmetric around 0.
        const double q = std::floor(mixed[i] * scale * 32767.0 + 0.5);
        clip.samples[i] = static_cast<std::int16_t>(std::clamp(q, -32767.0, 32767.0));
    }
    return clip;
}

}  // namespace sfx
