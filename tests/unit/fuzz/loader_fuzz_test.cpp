// A seeded mutation fuzz loop over the data loaders: layouts, content
// catalogues and stage files, starting from every shipped file. Each mutant
// must be taken or refused without a crash, an escaping exception or a hang,
// and a refusal must name the file. The suite runs 20000 mutants (about two
// seconds); set
// QUORRIN_FUZZ_RUNS (and QUORRIN_FUZZ_SEED) for a longer run:
//
//   QUORRIN_FUZZ_RUNS=200000 build/tests/quorrin_tests --gtest_filter='LoaderFuzz.*'
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/item_texts.h"
#include "content/story_catalogue.h"
#include "platform/assets.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "stage/stage_data.h"
#include "unit/core/spine_session.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Picks the loader that runLoader calls and the way its problems are collected. Layout and Stage
// hand their problems back to the caller, while the other seven kinds report through the log.
enum class Kind { Layout, Items, Clues, Titles, Hints, Story, Battle, Pop, Stage };

struct Seed {
    Kind kind;
    std::string name;  // the file name the loader reports
    std::string text;
};

// Reads in binary mode, so a mutant starts from the exact bytes of the shipped file. A file that
// cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<Seed> shippedCorpus() {
    const fs::path assets = fs::path(QUORRIN_TEST_DATA) / ".." / ".." / "assets";
    std::vector<Seed> out;
    // A file called tags.json is passed over at whatever depth it lies. Names are built relative
    // to the layouts folder and start with "layouts/", the form that runLoader expects at the head
    // of a problem and that the live test strips again.
    for (const auto& e : fs::recursive_directory_iterator(assets / "layouts"))
        if (e.path().extension() == ".json" && e.path().filename() != "tags.json")
            out.push_back({Kind::Layout, "layouts/" + fs::relative(e.path(), assets / "layouts").string(), readAll(e.path())});
    const std::pair<const char*, Kind> content[] = {
        {"content/items/items.json", Kind::Items},   {"content/items/clues.json", Kind::Clues},
        {"content/items/stage_titles.json", Kind::Titles}, {"content/items/hints.json", Kind::Hints},
        {"content/scripts/story.json", Kind::Story}, {"content/scripts/battle.json", Kind::Battle},
        {"content/scripts/pop.json", Kind::Pop}};
    for (auto [file, kind] : content) out.push_back({kind, file, readAll(assets / file)});
    for (const auto& e : fs::directory_iterator(assets / "stages"))
        if (fs::exists(e.path() / "stage.json"))
            out.push_back({Kind::Stage, "stages/" + e.path().filename().string() + "/stage.json",
                           readAll(e.path() / "stage.json")});
    // Directory iteration has no fixed order. Without the sort, the same seed would pick different
    // files on another machine and a reported run could not be repeated.
    std::sort(out.begin(), out.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
    return out;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    // Half the calls make one edit in the parsed tree, then zero to two byte edits follow. The
    // tree edit has to come first, since after a byte edit the text may no longer parse. One call
    // in six (1/2 times 1/3) does neither and returns the text unchanged.
    std::string mutate(const std::string& text) {
        std::string out = pick(2) == 0 ? mutateTree(text) : text;
        const int byteEdits = static_cast<int>(pick(3));
        for (int i = 0; i < byteEdits; ++i) out = mutateBytes(out);
        return out;
    }

private:
    // Gives an index from 0 to n - 1. For n = 0 it gives 0, because n - 1 would wrap to the
    // largest size_t; a caller that indexes with the result must still check for an empty
    // container.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    json strangeValue() {
        switch (pick(12)) {
        case 0: return nullptr;
        case 1: return pick(2) == 0;
        // Ranges from -2 to 4, so small negative numbers turn up where a count or an index is
        // expected.
        case 2: return static_cast<long long>(pick(7)) - 2;
        case 3: return 1e300;
        case 4: return -9223372036854775807LL;
        // Finite as a double, but far outside the range of float and of every integer type.
        case 5: return 4294967296LL;
        case 6: return "";
        // Gives item_0 to item_119. Below ten there is no leading zero, so item_4 is a different
        // id from item_04.
        case 7: return "item_" + std::to_string(pick(120));
        case 8: return json::array();
        case 9: return json::object();
        case 10: {
            json deep = json::array();
            // Wraps the empty array forty times, giving 41 nested levels to try loaders that
            // recurse.
            for (int i = 0; i < 40; ++i) deep = json::array({deep});
            return deep;
        }
        default: return json::array({1, "x", json::object()});
        }
    }

    // Replaces, removes or copies one value somewhere in the document, or
    // adds a key: type faults anywhere, as a careless edit makes them.
    std::string mutateTree(const std::string& text) {
        json doc;
        try {
            doc = json::parse(text);
        } catch (const json::exception&) {
            return text;
        }
        // These pointers lead into doc and hold only until the tree changes, because replacing a
        // value frees everything below it. That is why one call makes a single edit. The root is
        // in the list too, so it is never empty.
        std::vector<json*> nodes;
        collect(doc, nodes);
        json* target = nodes[pick(nodes.size())];
        switch (pick(5)) {
        case 0: *target = strangeValue(); break;
        // Removes one member by key or one element by index. A scalar or an empty container is
        // left as it is.
        case 1:
            if (target->is_object() && !target->empty()) {
                auto it = target->begin();
                std::advance(it, static_cast<long>(pick(target->size())));
                target->erase(it.key());
            } else if (target->is_array() && !target->empty()) {
                target->erase(pick(target->size()));
            }
            break;
        case 2:
            // Overwrites the key when the object already has it, so an existing list of children
            // can turn into a number or null.
            if (target->is_object()) (*target)[pick(2) ? "children" : "colour"] = strangeValue();
            break;
        case 3: {
            // The source may lie inside the target or contain it. Taking a full copy first means
            // the value no longer depends on the tree when the target is replaced.
            const json copy = *nodes[pick(nodes.size())];
            *target = copy;
            break;
        }
        default:
            // Appends the array to itself as one nested element: [1,2] becomes [1,2,[1,2]].
            if (target->is_array()) target->push_back(*target);
            break;
        }
        // Writing the tree out again drops the file's own whitespace, so the text can differ from
        // the seed even when the chosen edit had no effect.
        return doc.dump();
    }

    // Lists a value before its children, root first, down to the scalars. Each entry is equally
    // likely to be picked, so a big subtree is hit mostly in its leaves.
    static void collect(json& j, std::vector<json*>& out) {
        out.push_back(&j);
        if (j.is_structured())
            for (auto& v : j) collect(v, out);
    }

    std::string mutateBytes(std::string s) {
        // An earlier byte edit may have cut the text down to nothing, and the edits below index
        // into it. An unclosed object is returned instead.
        if (s.empty()) return "{";
        const std::size_t at = pick(s.size());
        static const char tokens[] = "{}[]\":,0123456789.-eE\\ tfn";
        switch (pick(6)) {
        // sizeof counts the terminating NUL of the literal, so one is taken off to keep it out of
        // the choice.
        case 0: s[at] = tokens[pick(sizeof tokens - 1)]; break;
        case 1: s.insert(at, 1, tokens[pick(sizeof tokens - 1)]); break;
        case 2: s.erase(at, 1 + pick(16)); break;
        // Copies a piece of 1 to 64 bytes from elsewhere in the text, shorter near the end. This
        // gives doubled keys and unbalanced brackets.
        case 3: s.insert(at, s.substr(pick(s.size()), 1 + pick(64))); break;
        // Cuts the text off at this point, like a half-written file; at position 0 nothing is
        // left.
        case 4: s.resize(at); break;
        // Any byte value can appear here, including NUL and bytes that are not valid UTF-8.
        default: s[at] = static_cast<char>(pick(256)); break;
        }
        return s;
    }

    // Every choice draws on this one generator, so a mutant depends on all the mutants made before
    // it. To repeat a failure, start from the same seed and run up to it; a longer run begins with
    // the same mutants as a shorter one.
    std::mt19937 rng_;
};

// Runs one loader on one input; false when the loader broke a rule.
// `reported` tells whether it found a problem.
bool runLoader(const Seed& seed, const std::string& text, std::string& why, bool& reported) {
    namespace ci = content::items;
    namespace cs = content::story;
    // Layout and Stage return from inside the switch. The other kinds break out of it and are
    // judged by the log afterwards, so the caller must clear the log before each call. An
    // exception is not caught here and ends the test.
    switch (seed.kind) {
    case Kind::Layout: {
        const auto problems = platform::layout::checkText(text, seed.name);
        reported = !problems.empty();
        // rfind with position 0 matches only at the start of the line. A problem may begin with
        // another path under layouts/, not just that of the mutated file. The comma expression
        // stores the reason and then returns false.
        for (const auto& p : problems)
            if (p.rfind(seed.name, 0) != 0 && p.rfind("layouts/", 0) != 0) return why = "unnamed problem: " + p, false;
        return true;
    }
    case Kind::Stage: {
        std::vector<std::string> problems;
        const StageData data = parseStageData(text, seed.name, problems);
        reported = !problems.empty();
        // A stage with problems must come back without rooms and restore data, so that a caller
        // cannot go on with a half-read stage.
        if (!problems.empty() && (!data.rooms.empty() || !data.restore.empty()))
            return why = "stage data used despite: " + problems.front(), false;
        // Stricter than for layouts: after the file name there must be a colon and a path starting
        // with a slash, which points to the place in the document.
        for (const auto& p : problems)
            if (p.rfind(seed.name + ": /", 0) != 0) return why = "unnamed problem: " + p, false;
        return true;
    }
    case Kind::Story: cs::loadScriptCatalogue(text, seed.name, cs::ScriptFamily::Story); break;
    case Kind::Battle: cs::loadScriptCatalogue(text, seed.name, cs::ScriptFamily::Battle); break;
    case Kind::Pop: cs::loadScriptCatalogue(text, seed.name, cs::ScriptFamily::Pop); break;
    // The texts object is new for each run, so entries read from one mutant cannot affect the
    // next.
    case Kind::Items: { ci::ItemTexts t; ci::parseItemDescriptions(text, seed.name, t); break; }
    case Kind::Clues: { ci::ItemTexts t; ci::parseClues(text, seed.name, t); break; }
    case Kind::Titles: { ci::ItemTexts t; ci::parseStageTitles(text, seed.name, t); break; }
    case Kind::Hints: { ci::ItemTexts t; ci::parseHints(text, seed.name, t); break; }
    }
    // Content loaders report through the log: every line names the file.
    reported = !platform::log::recorded().empty();
    for (const auto& line : platform::log::recorded())
        if (line.rfind(seed.name, 0) != 0) return why = "unnamed problem: " + line, false;
    return true;
}

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    // The whole value must be a positive number: "200k", "0" and "-5" all give the fallback. A
    // number too large for long is clamped by strtol and accepted.
    return end && *end == 0 && n > 0 ? n : fallback;
}

// Error lines go to stderr as well; a long run would drown the test output.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        // Redirecting the descriptor itself silences every writer to stderr, whether it uses C or
        // C++ streams. Descriptor 2 stays open after the extra one is closed. If /dev/null cannot
        // be opened, stderr is left alone.
        if (null >= 0) ::dup2(null, 2), ::close(null);
    }
    ~QuietStderr() {
        if (saved_ >= 0) ::dup2(saved_, 2), ::close(saved_);
    }

private:
    int saved_;
};

TEST(LoaderFuzz, MutantsOfEveryShippedFileAreTakenOrRefusedNeverCrash) {
    const auto corpus = shippedCorpus();
    // Stops here on a short corpus, since the file choice below needs at least one entry and a few
    // files would prove little.
    ASSERT_GT(corpus.size(), 60u) << "the shipped files were not found";
    const long runs = envNumber("QUORRIN_FUZZ_RUNS", 20000);
    const unsigned seed = static_cast<unsigned>(envNumber("QUORRIN_FUZZ_SEED", 20261224));
    Mutator mutator(seed);
    // The file choice has its own generator, started from a changed seed so that it does not run
    // in step with the mutator.
    std::mt19937 choose(seed ^ 0x5eedu);

    // The shipped files themselves load without a single problem.
    long refused = 0, failures = 0;
    {
        QuietStderr quiet;
        for (const Seed& s : corpus) {
            platform::log::clearRecorded();
            std::string why;
            bool reported = false;
            EXPECT_TRUE(runLoader(s, s.text, why, reported)) << s.name << ": " << why;
            EXPECT_FALSE(reported) << s.name;
            if (s.kind == Kind::Layout) {
                EXPECT_TRUE(platform::layout::checkText(s.text, s.name).empty()) << s.name;
            }
        }
        for (long i = 0; i < runs; ++i) {
            const Seed& s = corpus[std::uniform_int_distribution<std::size_t>(0, corpus.size() - 1)(choose)];
            const std::string input = mutator.mutate(s.text);
            platform::log::clearRecorded();
            std::string why;
            bool reported = false;
            // A failure is added without leaving the loop, so one run can show several bad
            // mutants. To see run i again, use the same seed and at least i + 1 runs.
            if (!runLoader(s, input, why, reported)) {
                ++failures;
                ADD_FAILURE() << "run " << i << " (seed " << seed << ") on a mutant of " << s.name << ": " << why;
            }
            if (reported) ++refused;
        }
        platform::log::clearRecorded();
    }
    std::printf("loader fuzz: %ld mutants of %zu shipped files (seed %u), %ld reported problems, %ld failures\n", runs,
                corpus.size(), seed, refused, failures);
    // Guards against a mutator that has stopped doing anything: with 20000 runs, more than 5000
    // must report a problem.
    EXPECT_GT(refused, runs / 4) << "the mutations hardly ever made a bad file";
}

// Mutants the layout loader takes must also run: built into the live game
// (a scene through a real switch, anything else under the current scene),
// stepped and tapped, with no crash. Removed children and optional keys are
// what such mutants mostly differ in, so components meet unbound fields.
class LiveLayoutFuzz : public spine_test::ShadowedAssetsSession {
protected:
    LiveLayoutFuzz() : ShadowedAssetsSession("fuzz-live") {}
};

TEST_F(LiveLayoutFuzz, AcceptedLayoutMutantsBuildAndRunInTheGame) {
    std::vector<Seed> layouts;
    for (Seed& s : shippedCorpus())
        if (s.kind == Kind::Layout) layouts.push_back(std::move(s));
    const long wanted = envNumber("QUORRIN_FUZZ_LIVE_RUNS", 150);
    const unsigned seed = static_cast<unsigned>(envNumber("QUORRIN_FUZZ_SEED", 20261224));
    Mutator mutator(seed);
    std::mt19937 choose(seed ^ 0x11feu);
    // Unlike the mutator's pick, this one needs n of at least 1, as n - 1 would wrap for 0.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(choose); };
    launch();
    run({"wait 1", "load TitleScene", "wait 0.5"});
    long built = 0, tried = 0;
    QuietStderr quiet;
    // The cap of forty tries per wanted mutant (6000 for 150) ends the loop when nearly everything
    // is rejected; the count check at the end then fails.
    while (built < wanted && tried < wanted * 40) {
        ++tried;
        const Seed& s = layouts[pick(layouts.size())];
        const std::string input = mutator.mutate(s.text);
        if (input == s.text) continue;
        bool rejected = false;
        // A missing picture does not rule a mutant out, so the game also has to run with pictures
        // it cannot find. Every other problem does.
        for (const auto& p : platform::layout::checkText(input, s.name))
            rejected = rejected || p.find("picture not found") == std::string::npos;
        if (rejected) continue;
        ++built;
        const fs::path file = scratch / s.name;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the engine loads it.
        std::ofstream(file, std::ios::binary) << input;
        // Drops "layouts/" (8 characters) and ".json" (5), hence 13. The 30 characters of
        // "layouts/scenes/TitleScene.json" leave the 17 of "scenes/TitleScene".
        const std::string logical = s.name.substr(std::string("layouts/").size(), s.name.size() - 13);
        SCOPED_TRACE("mutant " + std::to_string(built) + " of " + s.name + " (seed " + std::to_string(seed) + ")");
        if (logical.rfind("scenes/", 0) == 0) {
            engine().loadScene(logical.substr(7));
        } else if (platform::Node* n = engine().instantiate(logical, nullptr)) {
            // A layout that is not a scene lives for two steps and is destroyed before the taps
            // start.
            runner->steps(2);
            engine().destroy(n);
        }
        for (int i = 0; i < 12; ++i) {
            const platform::Vec2 size = engine().screenSize();
            engine().queueClick({static_cast<float>(pick(static_cast<std::size_t>(size.x))),
                                 static_cast<float>(pick(static_cast<std::size_t>(size.y)))});
            runner->steps(1 + static_cast<int>(pick(10)));
        }
        // The mutant must go before the title scene is loaded again. Otherwise a mutant of the
        // title scene itself would be loaded a second time and carried into the next round.
        fs::remove(file);
        engine().loadScene("TitleScene");
        runner->steps(30);
        platform::log::clearRecorded();
    }
    std::printf("live layout fuzz: %ld accepted mutants built and run (of %ld tried, seed %u)\n", built, tried, seed);
    EXPECT_EQ(built, wanted) << "too few mutants were accepted";
}

}  // namespace
