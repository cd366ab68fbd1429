/*
 * Turns the JSON script files into one map of StoryData per family and gives out copies of the
 * entries by id. loadScriptCatalogue parses a file and walks its scripts one at a time; readScript
 * fills each record through readLines, readThumbs and readBackgrounds, in that order, because the
 * span checks count the lines already read. A broken rule throws BadData through fail, and the
 * loop logs it and goes on with the next script. A path string travels down beside each JSON value
 * so that the message can point at it. GetStory, GetButtle and GetPop share one Catalogue, so the
 * first call to one of them loads all three families.
 */
#include "content/story_catalogue.h"

#include "content/json_path.h"

#include <array>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/log.h"

namespace content::story {
namespace {

using nlohmann::json;

// 99 as a span end means "to the last line", so a script may hold at most
// 99 lines or that marker would become ambiguous.
constexpr int kToEnd = 99;
// With 99 lines the last index is 98, so 99 is never the index of a real line.
constexpr int kMaxLines = 99;
// Upper bound for actionAt; an action numbered above it is refused until this constant is moved.
constexpr int kLastAction = Util::ACTION_01_ENDING_BGM;
constexpr double kMaxTransitionSeconds = 10.0;

// A speaker in the JSON must equal one of these byte for byte, so a new character has to be added
// here before a script can use the name.
constexpr std::array<std::string_view, 2> kSpeakers = {"間宮シンジ", "森ユウキ"};

// A problem found in one script: where (JSON pointer) and what.
struct BadData {
    // Empty for the document itself; report prints that as "(root)".
    std::string pointer;
    std::string what;
};

// Marked noreturn so that speakerAt and colorIdOf can end in a call to it without returning a
// value.
[[noreturn]] void fail(std::string pointer, std::string what) {
    throw BadData{std::move(pointer), std::move(what)};
}

using content::child;

// Unknown fields are refused: a misspelt "speker" would otherwise turn a
// named line into narration without a word.
void allowOnly(const json& obj, const std::string& path, std::initializer_list<std::string_view> keys) {
    // Expects an object, which is why objectAt runs first at each call. The first unknown field
    // ends the check, so one run reports one such field per script.
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (auto k : keys) known = known || key == k;
        if (!known) fail(child(path, key), "unknown field");
    }
}

// Returns its argument so that a check can wrap an expression. The reference points into the
// parsed document and is valid only as long as that is.
const json& objectAt(const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "expected an object");
    return j;
}

const json& arrayAt(const json& j, const std::string& path) {
    if (!j.is_array()) fail(path, "expected a list");
    return j;
}

// The pointer names the enclosing object, since a missing key has no place of its own. A key
// holding null counts as present and fails the type check that follows.
const json& required(const json& obj, const std::string& path, std::string_view key) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(path, "missing \"" + std::string(key) + "\"");
    return *it;
}

// nullptr means the key is absent. An explicit null is still returned as a value, so the caller's
// type check refuses it instead of taking the default.
const json* optional(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Reads through long long so that 3000000000 meets the range test instead of being cut down to an
// int. A value written 3.0 is a floating-point number in JSON terms here and is refused.
int intAt(const json& j, const std::string& path) {
    if (!j.is_number_integer()) fail(path, "expected a whole number");
    auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) fail(path, "number out of range");
    return static_cast<int>(v);
}

std::string stringAt(const json& j, const std::string& path) {
    if (!j.is_string()) fail(path, "expected a string");
    return j.get<std::string>();
}

bool boolAt(const json& j, const std::string& path) {
    if (!j.is_boolean()) fail(path, "expected true or false");
    return j.get<bool>();
}

// Whole numbers pass too, so a time may be written as 1 or 1.0.
double numberAt(const json& j, const std::string& path) {
    if (!j.is_number()) fail(path, "expected a number");
    return j.get<double>();
}

// Ids are unique only within a family: 5 is valid for both Story and Pop, so an id has to be
// judged together with the family of its file.
bool idBelongs(ScriptFamily family, int id) {
    switch (family) {
        case ScriptFamily::Story: return id >= Util::STORY_ST01_01 && id <= Util::STORY_ST10_GAMEOVER;
        case ScriptFamily::Battle:
            // The range stops at 29 and the two game-over ids are added singly, which leaves out
            // 30, an id that has no script.
            return (id >= Util::BUTTLE_FIRST && id <= Util::BUTTLE_NG) || id == Util::BUTTLE_GAMEOVER ||
                   id == Util::BUTTLE_GAMEOVER2;
        case ScriptFamily::Pop: return id >= Util::POP_ST01_01 && id <= Util::POP_ST10_01;
    }
    return false;
}

// The bound is the highest id of any family, 32; a family that grows past it needs a new bound, or
// its missing scripts would go unreported.
std::vector<int> familyIds(ScriptFamily family) {
    std::vector<int> ids;
    for (int id = 0; id <= Util::BUTTLE_GAMEOVER2; ++id)
        if (idBelongs(family, id)) ids.push_back(id);
    return ids;
}

// An empty name is not in the list, so narration is written by leaving the field out.
std::string speakerAt(const json& j, const std::string& path) {
    auto name = stringAt(j, path);
    for (auto s : kSpeakers)
        if (name == s) return name;
    fail(path, "unknown speaker \"" + name + "\"");
}

// 0 is refused because it stands for "no action" in the record; a line without an action omits the
// field.
int actionAt(const json& j, const std::string& path) {
    int a = intAt(j, path);
    if (a < 1 || a > kLastAction) fail(path, "no story action " + std::to_string(a));
    return a;
}

TextBoxData boxFor(int line, std::string name, int action) {
    TextBoxData b;
    // Has to be worked out before name is moved from below, or a named line could get the
    // narration box.
    b.sp_id = name.empty() ? 0 : 1;
    b.start_index = line;
    b.end_index = line;
    b.name = std::move(name);
    b.action_id = action;
    return b;
}

// Spans end on an existing line or at the 99 marker. A span that reaches
// past the last line is refused unless marked "pastEnd": a few catalogued
// scripts keep such spans on purpose, and the mark says it is no slip.
void checkSpan(const json& span, const std::string& path, int from, int to, int lineCount, bool pastEndAllowed) {
    // With 12 lines the last index is 11: an end of 11 or 99 passes, while 12 needs the mark.
    const int last = lineCount - 1;
    if (from < 0) fail(child(path, "from"), "must not be negative");
    if (to < from) fail(child(path, "to"), "ends before it starts");
    if (to > kToEnd) fail(child(path, "to"), "99 is the largest end (it means the last line)");
    bool pastEnd = false;
    // Only readThumbs allows the mark; for backgrounds, allowOnly has already refused the field.
    if (pastEndAllowed) {
        if (const json* p = optional(span, "pastEnd")) pastEnd = boolAt(*p, child(path, "pastEnd"));
    }
    if (pastEnd) {
        // The mark must be true as well. With 12 lines it fits ends 12 to 98 only, so a mark left
        // behind after lines were added is reported.
        if (to <= last || to == kToEnd) fail(child(path, "pastEnd"), "the span does not reach past the last line");
    } else if (to != kToEnd && to > last) {
        fail(child(path, "to"), "line " + std::to_string(to) + " does not exist (the last line is " +
                                    std::to_string(last) + ")");
    }
}

int colorIdOf(const std::string& name, const std::string& path) {
    if (name == "clear") return Util::BG_COLOR_CREAR;
    if (name == "black") return Util::BG_COLOR_BLACK;
    if (name == "white") return Util::BG_COLOR_WHITE;
    fail(path, "unknown colour \"" + name + "\" (clear, black or white)");
}

// Appends one text per line and, unless boxes are off, that line's message boxes. It must run
// before the other two readers, which take the line count from txts.
void readLines(const json& script, const std::string& path, StoryData& sd) {
    bool withBoxes = true;
    if (const json* b = optional(script, "boxes")) {
        auto mode = stringAt(*b, child(path, "boxes"));
        if (mode == "none") withBoxes = false;
        else if (mode != "all") fail(child(path, "boxes"), "expected \"all\" or \"none\"");
    }

    const auto linesPath = child(path, "lines");
    const json& lines = arrayAt(required(script, path, "lines"), linesPath);
    if (lines.empty()) fail(linesPath, "a script needs at least one line");
    if (lines.size() > static_cast<std::size_t>(kMaxLines))
        fail(linesPath, "more than " + std::to_string(kMaxLines) + " lines");

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto lp = child(linesPath, i);
        const json& line = objectAt(lines[i], lp);
        allowOnly(line, lp, {"speaker", "text", "action", "box", "extraBoxes"});

        auto text = stringAt(required(line, lp, "text"), child(lp, "text"));
        if (text.empty()) fail(child(lp, "text"), "empty line");
        // Done before the branches that skip the boxes, so an index in txts is always the line
        // number.
        sd.txts.push_back(std::move(text));

        const json* speaker = optional(line, "speaker");
        const json* action = optional(line, "action");
        const json* box = optional(line, "box");
        const json* extras = optional(line, "extraBoxes");

        if (!withBoxes) {
            // Presence alone is refused here, whatever the value, so even "box": false is reported
            // rather than ignored.
            for (auto key : {"speaker", "action", "box", "extraBoxes"})
                if (optional(line, key))
                    fail(child(lp, key), "this script has no message boxes (\"boxes\": \"none\")");
            continue;
        }

        // Leaving the field out means the same as true.
        const bool hasBox = box ? boolAt(*box, child(lp, "box")) : true;
        if (!hasBox) {
            for (auto key : {"speaker", "action", "extraBoxes"})
                if (optional(line, key)) fail(child(lp, key), "a line without a box entry has no plate or action");
            continue;
        }

        const int index = static_cast<int>(i);
        sd.txboxs.push_back(boxFor(index, speaker ? speakerAt(*speaker, child(lp, "speaker")) : std::string(),
                                   action ? actionAt(*action, child(lp, "action")) : 0));
        if (extras) {
            const auto ep = child(lp, "extraBoxes");
            const json& list = arrayAt(*extras, ep);
            for (std::size_t k = 0; k < list.size(); ++k) {
                const auto xp = child(ep, k);
                const json& extra = objectAt(list[k], xp);
                allowOnly(extra, xp, {"speaker", "action"});
                const json* xs = optional(extra, "speaker");
                const json* xa = optional(extra, "action");
                sd.txboxs.push_back(boxFor(index, xs ? speakerAt(*xs, child(xp, "speaker")) : std::string(),
                                           xa ? actionAt(*xa, child(xp, "action")) : 0));
            }
        }
    }
}

void readThumbs(const json& script, const std::string& path, StoryData& sd) {
    const json* list = optional(script, "thumbs");
    if (!list) return;
    const auto tp = child(path, "thumbs");
    // Called only for its check; the result is not needed.
    arrayAt(*list, tp);
    const int lineCount = static_cast<int>(sd.txts.size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto ip = child(tp, i);
        const json& t = objectAt((*list)[i], ip);
        allowOnly(t, ip, {"picture", "from", "to", "pastEnd"});
        ImgData img;
        // An empty name is allowed: the player then shows no picture.
        img.img_name = stringAt(required(t, ip, "picture"), child(ip, "picture"));
        img.start_index = intAt(required(t, ip, "from"), child(ip, "from"));
        img.end_index = intAt(required(t, ip, "to"), child(ip, "to"));
        checkSpan(t, ip, img.start_index, img.end_index, lineCount, true);
        // The player consumes pictures in list order, so the list must
        // follow the lines or a picture would show at the wrong moment.
        if (!sd.thums.empty() && img.start_index < sd.thums.back().start_index)
            fail(child(ip, "from"), "thumbnails must be listed in line order");
        // Only the starts are compared, so two pictures may begin on the same line.
        sd.thums.push_back(std::move(img));
    }
}

// Unlike thumbnails, these are kept in file order without an order check, and an end past the last
// line is refused unless it is 99.
void readBackgrounds(const json& script, const std::string& path, StoryData& sd) {
    const json* list = optional(script, "backgrounds");
    if (!list) return;
    const auto bp = child(path, "backgrounds");
    arrayAt(*list, bp);
    const int lineCount = static_cast<int>(sd.txts.size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto ip = child(bp, i);
        const json& b = objectAt((*list)[i], ip);
        allowOnly(b, ip, {"color", "from", "to", "time", "fade"});
        BgData bg;
        bg.color_id = colorIdOf(stringAt(required(b, ip, "color"), child(ip, "color")), child(ip, "color"));
        bg.start_index = intAt(required(b, ip, "from"), child(ip, "from"));
        bg.end_index = intAt(required(b, ip, "to"), child(ip, "to"));
        checkSpan(b, ip, bg.start_index, bg.end_index, lineCount, false);
        const double time = numberAt(required(b, ip, "time"), child(ip, "time"));
        // Exactly 10 is accepted and 0 is not.
        if (!(time > 0.0 && time <= kMaxTransitionSeconds))
            fail(child(ip, "time"), "expected seconds above 0 and at most 10");
        bg.time = static_cast<float>(time);
        // Without the field, BgData's default of true stands.
        if (const json* f = optional(b, "fade")) bg.isFade = boolAt(*f, child(ip, "fade"));
        sd.colors.push_back(bg);
    }
}

// id is handed out by reference and set before the later checks, so the caller still knows which
// script failed when one of them throws. It is left untouched if the id itself cannot be read.
StoryData readScript(const json& j, const std::string& path, ScriptFamily family, int& id) {
    const json& script = objectAt(j, path);
    allowOnly(script, path, {"id", "about", "boxes", "lines", "thumbs", "backgrounds"});
    id = intAt(required(script, path, "id"), child(path, "id"));
    if (!idBelongs(family, id)) fail(child(path, "id"), "no script " + std::to_string(id) + " belongs in this file");
    // "about" is a note for whoever edits the file; the game never shows it.
    if (const json* about = optional(script, "about")) stringAt(*about, child(path, "about"));

    StoryData sd;
    sd.id = id;
    // Battle scripts count as story here; GetStory, GetButtle and GetPop pass the same values for
    // their empty records.
    sd.isStory = family != ScriptFamily::Pop;
    readLines(script, path, sd);
    readThumbs(script, path, sd);
    readBackgrounds(script, path, sd);
    return sd;
}

void report(std::string_view fileName, const std::string& pointer, const std::string& what) {
    platform::log::error(std::string(fileName) + ": " + (pointer.empty() ? std::string("(root)") : pointer) + ": " +
                         what);
}

}  // namespace

std::map<int, StoryData> loadScriptCatalogue(std::string_view jsonText, std::string_view fileName,
                                             ScriptFamily family) {
    std::map<int, StoryData> scripts;
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        // Returning here also skips the search for missing ids, so a syntax error gives one
        // message and not one per script.
        report(fileName, "", e.what());
        return scripts;
    }

    // Checks the outer shape once; a failure here concerns the whole file, so no script is loaded.
    try {
        objectAt(doc, "");
        allowOnly(doc, "", {"scripts"});
        arrayAt(required(doc, "", "scripts"), "/scripts");
    } catch (const BadData& bad) {
        report(fileName, bad.pointer, bad.what);
        return scripts;
    }

    std::set<int> named;  // ids a script claimed, valid or not
    // The indexing operator would insert a null for an absent key, but the check above has proved
    // that the key is there.
    const json& list = doc["scripts"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto path = child(std::string("/scripts"), i);
        // Stays -1 until readScript has read an id, which tells the handler below whether there is
        // one to record.
        int id = -1;
        try {
            StoryData sd = readScript(list[i], path, family, id);
            // An id stays claimed even when its first script was refused, so a later good script
            // with the same id is reported as a duplicate and left out. Of two good ones, the
            // first is kept.
            if (!named.insert(id).second) fail(child(path, "id"), "script " + std::to_string(id) + " is defined twice");
            scripts.emplace(id, std::move(sd));
        } catch (const BadData& bad) {
            report(fileName, bad.pointer, bad.what);
            if (id >= 0) named.insert(id);  // already reported; not "missing" too
        }
    }
    for (int id : familyIds(family))
        if (!named.count(id)) report(fileName, "/scripts", "no script " + std::to_string(id));
    return scripts;
}

std::string_view scriptFilePath(ScriptFamily family) {
    switch (family) {
        case ScriptFamily::Story: return "content/scripts/story.json";
        case ScriptFamily::Battle: return "content/scripts/battle.json";
        case ScriptFamily::Pop: return "content/scripts/pop.json";
    }
    return "";
}

}  // namespace content::story

namespace Util {
namespace {

using content::story::ScriptFamily;

// A missing or unreadable family leaves an empty map, so its builder returns empty records and the
// other families still work.
std::map<int, StoryData> loadFamily(ScriptFamily family) {
    const auto path = content::story::scriptFilePath(family);
    auto text = platform::assets::readText(path);  // logs a missing file itself
    if (!text) return {};
    return content::story::loadScriptCatalogue(*text, path, family);
}

struct Catalogue {
    std::map<int, StoryData> story = loadFamily(ScriptFamily::Story);
    std::map<int, StoryData> battle = loadFamily(ScriptFamily::Battle);
    std::map<int, StoryData> pop = loadFamily(ScriptFamily::Pop);
};

// Read on first use: the files are small, and loading them lazily keeps
// start-up free of work a title screen does not need.
const Catalogue& catalogue() {
    // A function-local static is initialised once, even with several threads calling, and is not
    // reloaded: edits to the files show only after a restart.
    static const Catalogue c;
    return c;
}

// Copies the stored script, so a caller may change its record without touching the catalogue.
// isStory is used only for the empty record, since a found script carries its own.
std::unique_ptr<StoryData> build(const std::map<int, StoryData>& scripts, int id, bool isStory) {
    if (auto it = scripts.find(id); it != scripts.end()) return std::make_unique<StoryData>(it->second);
    auto empty = std::make_unique<StoryData>();
    empty->id = id;
    empty->isStory = isStory;
    return empty;
}

}  // namespace

std::unique_ptr<StoryData> GetStory(int id) { return build(catalogue().story, id, true); }
// Id 30 has no entry in the map and so gives an empty record.
std::unique_ptr<StoryData> GetButtle(int id) { return build(catalogue().battle, id, true); }
std::unique_ptr<StoryData> GetPop(int id) { return build(catalogue().pop, id, false); }

}  // namespace Util
