// The in-memory form of the sound descriptions (see README.md for the text
// format).
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sfx {

// A description error, reported with the file and line it came from.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Piecewise-linear curve over time (seconds since note start); holds its
// first value before the first point and its last value after the last.
struct Curve {
    std::vector<std::pair<double, double>> points;
    bool empty() const { return points.empty(); }
    double at(double t) const;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise };

struct Oscillator {
    Wave wave = Wave::Sine;
    double ratio = 1.0;   // frequency multiple of the note
    double detune = 0.0;  // cents
    double gain = 1.0;
    double decay = 0.0;    // seconds for the partial to fall by 1/e; 0 = steady
    double width = 0.5;    // pulse duty cycle
    double lowpass = 0.0;  // one-pole colouring of this partial, Hz; 0 = off
    double highpass = 0.0;
    double phase = 0.0;  // start phase in turns
};

struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.1;
};

enum class FilterMode { Lowpass, Highpass, Bandpass, Notch };

struct Filter {
    FilterMode mode = FilterMode::Lowpass;
    Curve cutoff;  // Hz over time
    double q = 0.707;
    double envOctaves = 0.0;  // filter-envelope depth
    double keytrack = 0.0;    // 1 = cutoff follows the note pitch fully
};

// One band of a parallel formant bank (voice-like resonances).
struct Formant {
    Curve freq;
    double q = 5.0;
    double gain = 1.0;
};

struct Instrument {
    std::string name;
    std::vector<Oscillator> oscillators;
    Adsr env;
    Adsr filterEnv;
    std::vector<Filter> filters;    // in series
    std::vector<Formant> formants;  // in parallel, before the filters
    Curve pitch;                    // semitones over time
    double vibratoRate = 0.0, vibratoCents = 0.0, vibratoDelay = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    double drive = 0.0;  // pre-gain into soft saturation; 0 = clean
    double gain = 1.0;
    double pan = 0.0;
    double baseNote = 69.0;  // pitch of untuned hits ("x"), MIDI number
};

// A note inside a pattern, in grid steps.
struct PatternNote {
    int start = 0;
    int length = 1;
    double pitch = 0.0;  // MIDI number; ignored for hits
    bool hit = false;    // "x"/"X": plays the instrument's base note
    double velocity = 0.8;
};

struct Pattern {
    std::string name;
    double step = 0.125;  // whole notes per grid step
    int steps = 0;
    double gate = 1.0;  // fraction of the written length actually held
    std::vector<PatternNote> notes;
};

// One entry of a track's sequence: a pattern, transposed, repeated.
struct PatternRef {
    const Pattern* pattern = nullptr;  // null = a silent bar
    int transpose = 0;
    int repeat = 1;
};

struct Send {
    double pan = 0.0, gain = 1.0, reverb = -1.0, echo = 0.0;  // reverb < 0: the block default
};

struct Track {
    const Instrument* instrument = nullptr;
    Send send;
    int transpose = 0;
    std::vector<PatternRef> sequence;
    int line = 0;
};

// A note placed at an absolute time (used for effects).
struct Event {
    const Instrument* instrument = nullptr;
    double pitch = 69.0;
    double start = 0.0, length = 0.1, velocity = 0.8;
    Send send;
};

struct Sound {
    enum class Kind { Effect, Music };
    Kind kind = Kind::Effect;
    std::string name;
    std::string source;  // file:line, for messages
    int rate = 44100;
    int channels = 1;
    double tempo = 120.0;   // quarter notes per minute
    int meter = 4;          // quarter notes per bar
    int bars = 0;           // music: loop length
    double length = 0.0;    // effects: clip length in seconds
    bool loop = false;      // music always loops; effects may
    double level = 0.8;     // target peak, fraction of full scale
    double loudness = 0.0;  // if < 0: target RMS in dBFS, with level as the peak ceiling
    double tail = 6.0;      // seconds of decay rendered past the end (wrapped when looping)
    bool reverb = false;
    double reverbRoom = 0.5, reverbDamp = 0.5, reverbWidth = 1.0, reverbSend = 0.0;
    double echoTime = 0.0, echoFeedback = 0.3, echoTone = 3000.0;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

// Everything read from one or more description files. Instruments and
// patterns are owned here and shared by the sounds that refer to them.
struct Library {
    std::vector<std::unique_ptr<Instrument>> instruments;
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<Sound> sounds;  // in file order
};

}  // namespace sfx
