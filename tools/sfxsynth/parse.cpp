/*
 * Turns the text descriptions into a Library. Each file gets its own Reader, which first splits
 * the whole file into numbered word lists and then walks them with one cursor, handing each block
 * to the reader for its keyword. Instruments and patterns are stored in the Library and also
 * indexed by name in the Reader, so a sound can refer only to blocks that stand earlier in the
 * same file. Sounds are checked once their block is complete and appended in reading order. Bad
 * input ends the run with a DescriptionError naming the file and, once it is open, the line.
 */
#include "parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace sfx {

// Linear search for the first point later than t, then interpolation from the point before it.
// With points 0:100 and 0.5:200, t = 0.25 gives 100 + 100 * 0.25 / 0.5 = 150. The division relies
// on strictly increasing times, which Reader::curve enforces; two points at the same time would
// make the divisor zero. An empty curve yields 0.
double Curve::at(double t) const {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t < points[i].first) {
            const auto& [t0, v0] = points[i - 1];
            const auto& [t1, v1] = points[i];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return points.back().second;
}

// Converts a name such as "F#4" to a MIDI number, throwing std::invalid_argument on anything
// malformed. F is 5, the sharp makes it 6, and octave 4 adds 12 * 5, giving 66; A4 gives 69. Only
// capital letters, at most one accidental and octaves -1 to 9 are accepted.
int noteNumber(const std::string& name) {
    // Semitones above C, indexed from 'A'. Octaves start at C, which is why A and B hold the
    // highest values.
    static constexpr int kClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument(name);
    int pc = kClass[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        // The result may leave 0..11 on purpose: Cb4 becomes -1 and lands on 59, the same key as
        // B3, while B#4 becomes 12 and lands on 72, the same key as C5.
        ++pc;
        ++i;
    } else if (name[i] == 'b') {
        --pc;
        ++i;
    }
    int octave = 0;
    const char* first = name.data() + i;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, octave);
    // Requiring end == last rejects trailing characters, so "C4x" is an error and not read as C4.
    // A name without an octave, such as "C#", leaves nothing to convert and fails as well.
    if (ec != std::errc() || end != last || first == last || octave < -1 || octave > 9)
        throw std::invalid_argument(name);
    return 12 * (octave + 1) + pc;
}

namespace {

// Upper bound on any sound's length in seconds: far beyond what the game
// needs, low enough that a typo cannot exhaust memory.
constexpr double kLongest = 600.0;

// One source line cut into words. The number counts from 1 and includes blank and comment lines,
// so it matches what an editor shows.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// One file being read; owns the position for error messages.
class Reader {
public:
    // Keeps a reference to the library, which must outlive the Reader.
    Reader(const std::filesystem::path& file, Library& lib) : file_(file), lib_(lib) {}

    // Reads the whole file before interpreting any of it, because body() hands out pointers into
    // lines_ and these would dangle if the vector grew during parsing. If a later block fails, the
    // blocks already completed stay in the library.
    void run() {
        std::ifstream in(file_);
        if (!in) throw DescriptionError(file_.string() + ": cannot open");
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            Line line{number, split(text)};
            // Blank and comment-only lines are dropped here, so code further on may use words[0]
            // without checking for it.
            if (!line.words.empty()) lines_.push_back(std::move(line));
        }
        // The loop has no increment of its own: each block reader moves pos_ past its block
        // through body(). A new block type must do the same or the loop never ends.
        while (pos_ < lines_.size()) {
            const Line& line = lines_[pos_];
            const std::string& kw = line.words[0];
            if (kw == "instrument")
                readInstrument();
            else if (kw == "pattern")
                readPattern();
            else if (kw == "effect" || kw == "music")
                readSound();
            else
                fail(line, "expected 'instrument', 'pattern', 'effect' or 'music', found '" + kw + "'");
        }
    }

private:
    // Words of a line; a word starting with '#' begins a comment (so F#4 is a note).
    static std::vector<std::string> split(const std::string& text) {
        std::vector<std::string> words;
        std::istringstream s(text);
        std::string w;
        // Extraction splits on any whitespace, so tabs and the carriage return of a CRLF file
        // disappear here too.
        while (s >> w) {
            if (w[0] == '#') break;
            words.push_back(w);
        }
        return words;
    }

    // Being noreturn, this lets callers that return a value end on a fail() call without a dummy
    // return.
    [[noreturn]] void fail(const Line& line, const std::string& message) const {
        throw DescriptionError(file_.filename().string() + ":" + std::to_string(line.number) + ": " + message);
    }

    // Strict conversion: the entire word must be a finite number, so "3s", "inf" and an empty word
    // are all errors.
    double number(const Line& line, const std::string& w) const {
        double v = 0.0;
        const char* first = w.data();
        const char* last = w.data() + w.size();
        // from_chars does not accept a leading plus, but transpositions such as "+12" are written
        // with one, so it is skipped by hand.
        if (first != last && *first == '+') ++first;
        auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || end != last || first == last || !std::isfinite(v))
            fail(line, "expected a number, found '" + w + "'");
        return v;
    }

    // Goes through number(), so "4.0" passes and "2.5" fails. The size limit has to come before
    // the cast, since converting a double that does not fit an int is undefined behaviour.
    int integer(const Line& line, const std::string& w) const {
        const double v = number(line, w);
        if (v != std::floor(v) || std::abs(v) > 1e6) fail(line, "expected a whole number, found '" + w + "'");
        return static_cast<int>(v);
    }

    // A length in whole notes written as a fraction ("1/8") or a plain number.
    double fraction(const Line& line, const std::string& w) const {
        // "3/8" becomes 3 / 8 = 0.375, and a word without a slash is taken as it stands. Only the
        // first slash divides; a second one ends up in the denominator and is refused by number().
        const auto slash = w.find('/');
        if (slash == std::string::npos) return number(line, w);
        const double den = number(line, w.substr(slash + 1));
        if (den <= 0.0) fail(line, "bad fraction '" + w + "'");
        return number(line, w.substr(0, slash)) / den;
    }

    // Seconds, or a note length such as "3/8" converted at the given tempo.
    double duration(const Line& line, const std::string& w, double tempo) const {
        // The slash alone decides the unit. A whole note is four quarters of 60 / tempo seconds,
        // so "3/8" at tempo 120 is 0.375 * 4 * 60 / 120 = 0.75 s, while "0.375" stays 0.375 s.
        if (w.find('/') != std::string::npos) return fraction(line, w) * 4.0 * 60.0 / tempo;
        return number(line, w);
    }

    // Turns the exception from noteNumber into an error that carries the file and line.
    double pitchOf(const Line& line, const std::string& w) const {
        try {
            return noteNumber(w);
        } catch (const std::invalid_argument&) {
            fail(line, "unknown note '" + w + "'");
        }
    }

    // Reads "t:value" points starting at words[i]; advances i past them.
    Curve curve(const Line& line, std::size_t& i) const {
        // Stops at the first word without a colon, so options may follow the points on the same
        // line. The result is empty if there was no point at all; callers that need one must
        // check.
        Curve c;
        while (i < line.words.size() && line.words[i].find(':') != std::string::npos) {
            const std::string& w = line.words[i];
            const auto colon = w.find(':');
            const double t = number(line, w.substr(0, colon));
            const double v = number(line, w.substr(colon + 1));
            // Equal times are refused as well as falling ones, because Curve::at divides by the
            // distance between neighbouring points.
            if (!c.points.empty() && t <= c.points.back().first) fail(line, "curve times must increase: '" + w + "'");
            c.points.emplace_back(t, v);
            ++i;
        }
        return c;
    }

    // A curve or a single constant value.
    Curve curveOrValue(const Line& line, std::size_t& i) const {
        if (i >= line.words.size()) fail(line, "missing value");
        if (line.words[i].find(':') != std::string::npos) return curve(line, i);
        // A constant is stored as a single point at time 0. Curve::at returns the value of a lone
        // point for every t, so users of the curve need no special case.
        Curve c;
        c.points.emplace_back(0.0, number(line, line.words[i++]));
        return c;
    }

    // "key value" pairs from words[i] on, each key at most once and from the allowed set.
    std::map<std::string, std::string> options(const Line& line, std::size_t i, std::set<std::string> allowed) const {
        // Starting at i = 2, "osc sine ratio 2 gain 0.5" yields {gain: 0.5, ratio: 2}. The map
        // returns keys in alphabetical order and not as written, so callers must not depend on the
        // order. Several callers handle their last key in a plain else, so a key added to an
        // allowed set needs its own branch there or its value lands in the wrong field.
        std::map<std::string, std::string> out;
        for (; i < line.words.size(); i += 2) {
            const std::string& key = line.words[i];
            if (!allowed.count(key)) fail(line, "unknown option '" + key + "' for '" + line.words[0] + "'");
            if (i + 1 >= line.words.size()) fail(line, "option '" + key + "' needs a value");
            if (!out.emplace(key, line.words[i + 1]).second) fail(line, "option '" + key + "' given twice");
        }
        return out;
    }

    // The count includes the keyword itself, so "tempo 120" needs 2.
    void need(const Line& line, std::size_t count, const char* usage) const {
        if (line.words.size() != count) fail(line, std::string("usage: ") + usage);
    }

    // Lines up to the matching "end"; pos_ is left after it.
    std::vector<const Line*> body() {
        // Expects pos_ on the header line, steps over it and collects the lines up to "end". The
        // returned pointers refer to elements of lines_, which stays unchanged after loading.
        const Line& head = lines_[pos_++];
        std::vector<const Line*> out;
        while (pos_ < lines_.size()) {
            const Line& line = lines_[pos_++];
            if (line.words[0] == "end") {
                if (line.words.size() != 1) fail(line, "'end' takes nothing after it");
                return out;
            }
            if (isBlockKeyword(line.words[0])) break;  // the next block began: this one was never closed
            out.push_back(&line);
        }
        // Blames the header line, not the place where reading stopped, since the header shows
        // which block was left open. Reached at the end of the file or when another block starts.
        fail(head, "'" + head.words[0] + "' block has no 'end'");
    }

    static bool isBlockKeyword(const std::string& w) {
        return w == "instrument" || w == "pattern" || w == "effect" || w == "music";
    }

    // The narrow character set keeps names usable as file names and keeps '+', '-' and '*' out of
    // them, which readTrack relies on to split a pattern reference.
    static bool validName(const std::string& n) {
        return !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        });
    }

    // Checks the line at pos_ without moving past it; body() does that. minWords must be at least
    // 2, because the size test is what guards the access to words[1].
    const Line& header(std::size_t minWords) const {
        const Line& head = lines_[pos_];
        if (head.words.size() < minWords || !validName(head.words[1]))
            fail(head, "'" + head.words[0] + "' needs a name of letters, digits and '_'");
        return head;
    }

    // Shared by "env" and "fenv". The braces fill Adsr in the order its fields are declared, so
    // reordering the struct would silently swap the times.
    Adsr adsr(const Line& line) const {
        need(line, 5, "env|fenv ATTACK DECAY SUSTAIN RELEASE");
        Adsr e{number(line, line.words[1]), number(line, line.words[2]), number(line, line.words[3]),
               number(line, line.words[4])};
        if (e.attack < 0 || e.decay < 0 || e.release < 0 || e.sustain < 0 || e.sustain > 1)
            fail(line, "envelope times must be >= 0 and sustain within 0..1");
        return e;
    }

    // Builds the instrument from its lines in any order. "osc", "filter" and "formant" add an
    // entry each time they appear, while a repeated single-value setting replaces the earlier one.
    void readInstrument() {
        const Line& head = header(2);
        need(head, 2, "instrument NAME");
        auto ins = std::make_unique<Instrument>();
        ins->name = head.words[1];
        if (instruments_.count(ins->name)) fail(head, "instrument '" + ins->name + "' defined twice");
        for (const Line* lp : body()) {
            const Line& line = *lp;
            const std::string& kw = line.words[0];
            if (kw == "osc") {
                if (line.words.size() < 2) fail(line, "usage: osc WAVE [options]");
                static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},   {"triangle", Wave::Triangle},
                                                                   {"saw", Wave::Saw},     {"square", Wave::Square},
                                                                   {"pulse", Wave::Pulse}, {"noise", Wave::Noise}};
                auto w = kWaves.find(line.words[1]);
                if (w == kWaves.end()) fail(line, "unknown wave '" + line.words[1] + "'");
                Oscillator o;
                o.wave = w->second;
                for (const auto& [k, v] :
                     options(line, 2, {"ratio", "detune", "gain", "decay", "width", "lowpass", "highpass", "phase"})) {
                    const double x = number(line, v);
                    if (k == "ratio")
                        o.ratio = x;
                    else if (k == "detune")
                        o.detune = x;
                    else if (k == "gain")
                        o.gain = x;
                    else if (k == "decay")
                        o.decay = x;
                    else if (k == "width")
                        o.width = x;
                    else if (k == "lowpass")
                        o.lowpass = x;
                    else if (k == "highpass")
                        o.highpass = x;
                    else
                        o.phase = x;
                }
                // Checked after all options are applied, so the final values are tested whichever
                // options were given.
                if (o.ratio <= 0) fail(line, "ratio must be positive");
                if (o.width <= 0 || o.width >= 1) fail(line, "width must lie strictly between 0 and 1");
                ins->oscillators.push_back(o);
            } else if (kw == "env") {
                ins->env = adsr(line);
            } else if (kw == "fenv") {
                ins->filterEnv = adsr(line);
            } else if (kw == "filter") {
                if (line.words.size() < 3) fail(line, "usage: filter MODE CUTOFF [options]");
                static const std::map<std::string, FilterMode> kModes = {{"lowpass", FilterMode::Lowpass},
                                                                         {"highpass", FilterMode::Highpass},
                                                                         {"bandpass", FilterMode::Bandpass},
                                                                         {"notch", FilterMode::Notch}};
                auto m = kModes.find(line.words[1]);
                if (m == kModes.end()) fail(line, "unknown filter mode '" + line.words[1] + "'");
                Filter f;
                f.mode = m->second;
                std::size_t i = 2;
                // Moves i past the cutoff, whether it was one value or several points, so that
                // options() starts at the first word after it.
                f.cutoff = curveOrValue(line, i);
                for (const auto& [k, v] : options(line, i, {"q", "env", "keytrack"})) {
                    const double x = number(line, v);
                    if (k == "q")
                        f.q = x;
                    else if (k == "env")
                        f.envOctaves = x;
                    else
                        f.keytrack = x;
                }
                ins->filters.push_back(f);
            } else if (kw == "formant") {
                Formant f;
                std::size_t i = 1;
                f.freq = curveOrValue(line, i);
                // The conditional picks the field to assign to; options() has already refused keys
                // other than these two, so anything that is not "q" is "gain".
                for (const auto& [k, v] : options(line, i, {"q", "gain"})) (k == "q" ? f.q : f.gain) = number(line, v);
                ins->formants.push_back(f);
            } else if (kw == "pitch") {
                std::size_t i = 1;
                ins->pitch = curve(line, i);
                // A leftover word means that something other than a TIME:SEMITONES point followed
                // the curve, which would otherwise be ignored without notice.
                if (ins->pitch.empty() || i != line.words.size()) fail(line, "usage: pitch TIME:SEMITONES ...");
            } else if (kw == "vibrato") {
                if (line.words.size() < 3) fail(line, "usage: vibrato RATE CENTS [delay SECONDS]");
                ins->vibratoRate = number(line, line.words[1]);
                ins->vibratoCents = number(line, line.words[2]);
                for (const auto& [k, v] : options(line, 3, {"delay"})) ins->vibratoDelay = number(line, v);
            } else if (kw == "tremolo") {
                need(line, 3, "tremolo RATE DEPTH");
                ins->tremoloRate = number(line, line.words[1]);
                ins->tremoloDepth = number(line, line.words[2]);
            } else if (kw == "drive" || kw == "gain" || kw == "pan") {
                need(line, 2, "drive|gain|pan VALUE");
                const double x = number(line, line.words[1]);
                (kw == "drive" ? ins->drive : kw == "gain" ? ins->gain : ins->pan) = x;
            } else if (kw == "base") {
                need(line, 2, "base NOTE");
                ins->baseNote = pitchOf(line, line.words[1]);
            } else {
                fail(line, "unknown instrument setting '" + kw + "'");
            }
        }
        if (ins->oscillators.empty()) fail(head, "instrument '" + ins->name + "' has no 'osc'");
        // Registered only once complete. The raw pointer must be taken before the move, which
        // leaves ins null; it stays valid because the object remains on the heap while the owning
        // vector grows.
        instruments_[ins->name] = ins.get();
        lib_.instruments.push_back(std::move(ins));
    }

    // Velocity suffix ":0.6" split off a grid word.
    std::pair<std::string, double> velocitySuffix(const Line& line, const std::string& w, double dflt) const {
        // "C4:0.6" gives {"C4", 0.6}, and "C4" gives the word with the default. For a chord the
        // suffix stands after the last note and applies to all of its notes.
        const auto colon = w.find(':');
        if (colon == std::string::npos) return {w, dflt};
        const double v = number(line, w.substr(colon + 1));
        if (v < 0 || v > 1) fail(line, "velocity must lie within 0..1: '" + w + "'");
        return {w.substr(0, colon), v};
    }

    // Reads the grid word by word. Every word except "|" takes one step, and line breaks have no
    // meaning, so a pattern may be wrapped anywhere. "C4 - . x" gives C4 at step 0 with length 2,
    // a rest at step 2, a hit at step 3, and steps = 4.
    void readPattern() {
        const Line& head = header(2);
        auto pat = std::make_unique<Pattern>();
        pat->name = head.words[1];
        // readTrack treats the word "rest" as silence before it looks up patterns, so a pattern of
        // that name could never be played.
        if (pat->name == "rest") fail(head, "'rest' is the built-in silent bar");
        if (patterns_.count(pat->name)) fail(head, "pattern '" + pat->name + "' defined twice");
        double velocity = 0.8;
        for (const auto& [k, v] : options(head, 2, {"step", "vel", "gate"})) {
            if (k == "step")
                pat->step = fraction(head, v);
            else if (k == "vel")
                velocity = number(head, v);
            else
                pat->gate = number(head, v);
        }
        if (pat->step <= 0 || pat->step > 4) fail(head, "step must lie within (0, 4] whole notes");
        if (pat->gate <= 0 || pat->gate > 1) fail(head, "gate must lie within (0, 1]");

        std::vector<std::size_t> sounding;  // notes the next '-' extends
        // barSteps is -1 until the first "|" sets the bar size that later bars must match; inBar
        // counts the steps since the last "|".
        int barSteps = -1, inBar = 0;
        for (const Line* lp : body()) {
            const Line& line = *lp;
            for (const std::string& word : line.words) {
                if (word == "|") {
                    if (barSteps < 0)
                        barSteps = inBar;
                    else if (inBar != barSteps)
                        fail(line,
                             "bar of " + std::to_string(inBar) + " steps after bars of " + std::to_string(barSteps));
                    // The notes in sounding are kept across the bar line, so a '-' at the start of
                    // the next bar ties the note over.
                    inBar = 0;
                    continue;
                }
                ++inBar;
                const int at = pat->steps++;
                if (word == "-") {
                    // Lengthens every note of the last chord, not just one. After a rest the list
                    // is empty and '-' simply passes another silent step.
                    for (std::size_t n : sounding) ++pat->notes[n].length;
                    continue;
                }
                // Must come before the test for ".", so that a rest also ends the held notes: in
                // "C4 . -" the C4 keeps length 1.
                sounding.clear();
                if (word == ".") continue;
                auto [body, vel] = velocitySuffix(line, word, velocity);
                if (body == "x" || body == "X") {
                    PatternNote n;
                    n.start = at;
                    n.hit = true;
                    // A capital X is an accent. With the default of 0.8, "X" plays at 1.0, "x" at
                    // 0.8 and "X:0.5" at 0.5.
                    n.velocity = body == "X" && vel == velocity ? 1.0 : vel;
                    // Indices are stored because pointers into notes would be invalidated when
                    // push_back reallocates.
                    sounding.push_back(pat->notes.size());
                    pat->notes.push_back(n);
                    continue;
                }
                std::size_t from = 0;
                // Splits a chord such as "C4+E4+G4" into three notes with the same start. The
                // comparison includes equality so that a trailing '+' still produces an empty
                // name, which pitchOf reports as an error.
                while (from <= body.size()) {
                    const auto plus = body.find('+', from);
                    const std::string name =
                        body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                    PatternNote n;
                    n.start = at;
                    n.pitch = pitchOf(line, name);
                    n.velocity = vel;
                    sounding.push_back(pat->notes.size());
                    pat->notes.push_back(n);
                    if (plus == std::string::npos) break;
                    from = plus + 1;
                }
            }
        }
        // The last bar needs no closing "|", so it is checked here. inBar is 0 when the pattern
        // does end in "|", and barSteps is negative when it has no bar lines at all.
        if (inBar != 0 && barSteps >= 0 && inBar != barSteps)
            fail(head, "last bar of pattern '" + pat->name + "' has " + std::to_string(inBar) + " steps, not " +
                           std::to_string(barSteps));
        if (pat->steps == 0) fail(head, "pattern '" + pat->name + "' is empty");
        patterns_[pat->name] = pat.get();
        lib_.patterns.push_back(std::move(pat));
    }

    // Searches only what this file has defined so far, so an instrument must stand above the
    // sounds that use it.
    const Instrument* instrument(const Line& line, const std::string& name) const {
        auto it = instruments_.find(name);
        if (it == instruments_.end()) fail(line, "unknown instrument '" + name + "'");
        return it->second;
    }

    // Handles the options that tracks and notes have in common. A key left out keeps what the
    // caller put in s: the instrument's pan, and a negative reverb that stands for the block
    // default.
    void applySend(const Line& line, const std::string& k, const std::string& v, Send& s) const {
        const double x = number(line, v);
        if (k == "pan")
            s.pan = x;
        else if (k == "gain")
            s.gain = x;
        else if (k == "reverb")
            s.reverb = x;
        else if (k == "echo")
            s.echo = x;
    }

    // Collects the settings into a local Sound and adds it to the library only after every check
    // has passed. Limits on a single value are tested on its own line; those that depend on
    // several settings wait until the block has been read.
    void readSound() {
        const Line& head = header(2);
        need(head, 2, "effect|music NAME");
        Sound s;
        s.kind = head.words[0] == "music" ? Sound::Kind::Music : Sound::Kind::Effect;
        s.name = head.words[1];
        s.source = file_.filename().string() + ":" + std::to_string(head.number);
        s.loop = s.kind == Sound::Kind::Music;
        // Music starts out as stereo, but a later "mono" line still overrides it.
        if (s.kind == Sound::Kind::Music) s.channels = 2;
        // Unlike instrument and pattern names, this is checked against all files read so far. An
        // effect and a piece of music may share a name because they are written to different
        // folders; two of the same kind would overwrite each other's .wav.
        for (const Sound& other : lib_.sounds)
            if (other.name == s.name && other.kind == s.kind) fail(head, "sound '" + s.name + "' defined twice");
        bool tracksSeen = false, tempoGiven = false;
        // Seconds, or a note length such as "3/8", which needs the tempo first.
        auto timeOf = [&](const Line& line, const std::string& w) {
            if (w.find('/') != std::string::npos && !tempoGiven)
                fail(line, "a note length like '" + w + "' needs 'tempo' first");
            return duration(line, w, s.tempo);
        };
        for (const Line* lp : body()) {
            const Line& line = *lp;
            const std::string& kw = line.words[0];
            if (kw == "rate") {
                need(line, 2, "rate 44100|22050");
                s.rate = integer(line, line.words[1]);
                if (s.rate != 44100 && s.rate != 22050) fail(line, "rate must be 44100 or 22050");
            } else if (kw == "mono" || kw == "stereo") {
                need(line, 1, "mono|stereo");
                s.channels = kw == "mono" ? 1 : 2;
            } else if (kw == "tempo") {
                need(line, 2, "tempo BPM");
                // Notes and echo times are turned into seconds as they are read, so a later tempo
                // change would leave the earlier ones at the old speed.
                if (tracksSeen || tempoGiven) fail(line, "'tempo' must come once, before tracks and notes");
                s.tempo = number(line, line.words[1]);
                if (s.tempo <= 0) fail(line, "tempo must be positive");
                tempoGiven = true;
            } else if (kw == "meter") {
                need(line, 2, "meter BEATS");
                s.meter = integer(line, line.words[1]);
                if (s.meter <= 0) fail(line, "meter must be positive");
            } else if (kw == "bars") {
                need(line, 2, "bars COUNT");
                if (s.kind != Sound::Kind::Music) fail(line, "'bars' is for music; effects use 'length'");
                s.bars = integer(line, line.words[1]);
                if (s.bars <= 0) fail(line, "bars must be positive");
            } else if (kw == "length") {
                need(line, 2, "length SECONDS");
                if (s.kind != Sound::Kind::Effect) fail(line, "'length' is for effects; music uses 'bars'");
                s.length = number(line, line.words[1]);
                if (s.length <= 0 || s.length > kLongest) fail(line, "length must lie within (0, 600] seconds");
            } else if (kw == "loop") {
                need(line, 1, "loop");
                s.loop = true;
            } else if (kw == "level") {
                need(line, 2, "level PEAK");
                s.level = number(line, line.words[1]);
                if (s.level <= 0 || s.level > 0.97) fail(line, "level must lie within (0, 0.97]");
            } else if (kw == "loudness") {
                need(line, 2, "loudness DBFS");
                s.loudness = number(line, line.words[1]);
                // Zero is refused because a loudness of 0 is the default and means that no RMS
                // target is set.
                if (s.loudness >= 0 || s.loudness < -60) fail(line, "loudness is an RMS level in dBFS, within -60..0");
            } else if (kw == "tail") {
                need(line, 2, "tail SECONDS");
                s.tail = number(line, line.words[1]);
                if (s.tail < 0 || s.tail > 60) fail(line, "tail must lie within 0..60 seconds");
            } else if (kw == "reverb") {
                s.reverb = true;
                for (const auto& [k, v] : options(line, 1, {"room", "damp", "width", "send"})) {
                    const double x = number(line, v);
                    if (k == "room")
                        s.reverbRoom = x;
                    else if (k == "damp")
                        s.reverbDamp = x;
                    else if (k == "width")
                        s.reverbWidth = x;
                    else
                        s.reverbSend = x;
                }
                if (s.reverbRoom < 0 || s.reverbRoom > 1 || s.reverbDamp < 0 || s.reverbDamp > 1)
                    fail(line, "room and damp must lie within 0..1");
            } else if (kw == "echo") {
                if (line.words.size() < 2) fail(line, "usage: echo TIME [feedback F] [tone HZ]");
                s.echoTime = timeOf(line, line.words[1]);
                for (const auto& [k, v] : options(line, 2, {"feedback", "tone"}))
                    (k == "feedback" ? s.echoFeedback : s.echoTone) = number(line, v);
                // Feedback must stay below 1, since repeats that do not get quieter would never
                // die away.
                if (s.echoFeedback < 0 || s.echoFeedback >= 1) fail(line, "echo feedback must lie within [0, 1)");
            } else if (kw == "track") {
                tracksSeen = true;
                readTrack(line, s);
            } else if (kw == "note") {
                tracksSeen = true;
                if (line.words.size() < 3) fail(line, "usage: note INSTRUMENT PITCH at SECONDS [options]");
                Event e;
                e.instrument = instrument(line, line.words[1]);
                // "x" takes the pitch from the instrument's base note here, so an Event always
                // carries a real pitch, whereas a PatternNote only carries the hit flag.
                e.pitch = line.words[2] == "x" ? e.instrument->baseNote : pitchOf(line, line.words[2]);
                // Set before the options are applied, so an explicit "pan" on the note replaces
                // the instrument's own.
                e.send.pan = e.instrument->pan;
                auto opts = options(line, 3, {"at", "len", "vel", "pan", "gain", "reverb", "echo"});
                if (!opts.count("at")) fail(line, "note needs 'at SECONDS'");
                for (const auto& [k, v] : opts) {
                    if (k == "at")
                        e.start = timeOf(line, v);
                    else if (k == "len")
                        e.length = timeOf(line, v);
                    else if (k == "vel")
                        e.velocity = number(line, v);
                    else
                        applySend(line, k, v, e.send);
                }
                if (e.start < 0 || e.length <= 0 || e.start + e.length > kLongest)
                    fail(line, "note needs at >= 0, len > 0, and to end within 600 seconds");
                s.events.push_back(e);
            } else {
                fail(line, "unknown setting '" + kw + "'");
            }
        }
        if (s.kind == Sound::Kind::Music) {
            if (s.bars == 0) fail(head, "music '" + s.name + "' needs 'bars'");
            if (s.bars * s.meter * 60.0 / s.tempo > kLongest)
                fail(head, "music '" + s.name + "' lasts over 600 seconds");
            const double wholeNotes = s.bars * s.meter / 4.0;
            // Runs after the whole block because "bars" and "meter" may stand below the tracks.
            // Each track has to fill the loop exactly.
            for (const Track& t : s.tracks) {
                double total = 0.0;
                // Adds up whole notes. A pattern of 16 steps of 1/16 played 4 times gives 4 * 16 *
                // 0.0625 = 4, which fills 4 bars at meter 4. A rest lasts one bar, so at meter 3
                // it counts 0.75.
                for (const PatternRef& r : t.sequence)
                    total += r.repeat * (r.pattern ? r.pattern->steps * r.pattern->step : s.meter / 4.0);
                // The tolerance is needed because steps such as 1/12 have no exact binary form and
                // their sum may miss the target by a rounding error.
                if (std::abs(total - wholeNotes) > 1e-9) {
                    // Thrown directly, not through fail(), because a Track keeps only its line
                    // number and the error should point at the track, not at the header.
                    std::ostringstream msg;
                    msg << "track '" << t.instrument->name << "' lasts " << total * 4.0 / s.meter
                        << " bars; the loop has " << s.bars;
                    throw DescriptionError(file_.filename().string() + ":" + std::to_string(t.line) + ": " + msg.str());
                }
            }
        } else if (s.length == 0) {
            fail(head, "effect '" + s.name + "' needs 'length'");
        }
        // A piece may consist of tracks, single notes or both, but not of neither.
        if (s.tracks.empty() && s.events.empty()) fail(head, "sound '" + s.name + "' plays nothing");
        lib_.sounds.push_back(std::move(s));
    }

    // track INSTRUMENT [options] : PATTERN[+N|-N][*COUNT] ...
    void readTrack(const Line& line, Sound& s) const {
        // The separator must be a word of its own, with spaces around it, and at least one pattern
        // must follow it.
        auto colon = std::find(line.words.begin(), line.words.end(), ":");
        if (line.words.size() < 2 || colon == line.words.end() || colon + 1 == line.words.end())
            fail(line, "usage: track INSTRUMENT [options] : PATTERN ...");
        Track t;
        t.line = line.number;
        t.instrument = instrument(line, line.words[1]);
        t.send.pan = t.instrument->pan;
        // A copy of the line cut off before the colon, so options() does not take pattern names
        // for keys. It keeps the number and the first word for error messages.
        Line opts{line.number, std::vector<std::string>(line.words.begin(), colon)};
        for (const auto& [k, v] : options(opts, 2, {"pan", "gain", "reverb", "echo", "transpose"})) {
            if (k == "transpose")
                t.transpose = integer(line, v);
            else
                applySend(line, k, v, t.send);
        }
        for (auto it = colon + 1; it != line.words.end(); ++it) {
            std::string w = *it;
            PatternRef ref;
            // The repeat count is cut off first, then the transposition: "riff+12*2" gives repeat
            // 2, then transpose 12, then the name "riff". In the other order "12*2" would reach
            // integer() and fail.
            if (auto star = w.find('*'); star != std::string::npos) {
                ref.repeat = integer(line, w.substr(star + 1));
                if (ref.repeat <= 0) fail(line, "repeat count must be positive: '" + *it + "'");
                w.resize(star);
            }
            if (auto sign = w.find_first_of("+-"); sign != std::string::npos) {
                // The sign stays in the text passed on, so "-3" lowers the pitch and "+12" raises
                // it.
                ref.transpose = integer(line, w.substr(sign));
                w.resize(sign);
            }
            // For "rest" the pattern pointer stays null, which marks a silent bar; the length
            // check in readSound and other users of the sequence must allow for it.
            if (w != "rest") {
                auto p = patterns_.find(w);
                if (p == patterns_.end()) fail(line, "unknown pattern '" + w + "'");
                ref.pattern = p->second;
            }
            t.sequence.push_back(ref);
        }
        s.tracks.push_back(std::move(t));
    }

    std::filesystem::path file_;
    Library& lib_;
    // Filled once at the start of run() and not changed afterwards, because pointers and
    // references into it are held while blocks are read.
    std::vector<Line> lines_;
    // Index into lines_ of the next line to read, not a line number in the file.
    std::size_t pos_ = 0;
    // Lookup by name for this file only. The pointers do not own anything; the objects belong to
    // the library.
    std::map<std::string, const Instrument*> instruments_;
    std::map<std::string, const Pattern*> patterns_;
};

}  // namespace

// Uses a new Reader for each file, so two files may define instruments or patterns with the same
// name without clashing.
void parseFile(const std::filesystem::path& file, Library& lib) { Reader(file, lib).run(); }

// Accepts a single file with any extension, or a folder, of which only the .snd files directly
// inside are read and not those in subfolders. An exception from any file discards the whole
// library, so the caller never receives a partial one.
Library parseDescriptions(const std::filesystem::path& fileOrFolder) {
    Library lib;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(fileOrFolder)) {
        for (const auto& entry : std::filesystem::directory_iterator(fileOrFolder))
            if (entry.is_regular_file() && entry.path().extension() == ".snd") files.push_back(entry.path());
        // Directory order is arbitrary; sort so the effect list comes out the same.
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(fileOrFolder);
    }
    if (files.empty()) throw DescriptionError(fileOrFolder.string() + ": no .snd description files");
    for (const auto& f : files) parseFile(f, lib);
    return lib;
}

}  // namespace sfx
