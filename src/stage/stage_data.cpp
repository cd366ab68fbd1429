/*
 * Reads a stage's JSON into room layouts and restore rules, and tests those rules against saved
 * progress. loadStageData fetches the text, parseStageData guards the result, and readStageData
 * does the checking, gathering as many problems as it can in one pass instead of stopping at the
 * first bad rule. A file with a problem yields empty data, so callers must cope with a stage that
 * has no rooms. The rules themselves are evaluated later, each time holds() is called, and not
 * while parsing.
 */
#include "stage/stage_data.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/progress.h"
#include "platform/assets.h"
#include "platform/layout.h"
#include "platform/log.h"

// The extra tests come first and each must hold; an empty list passes. The rule's own test then
// decides.
bool RestoreRule::holds() const {
    for (const RestoreRule& other : also)
        if (!other.holds()) return false;
    switch (test) {
    case Test::Obtained: return Util::isGetItem(item);
    case Test::NeverObtained: return !Util::isGetItem(item);
    case Test::Held: return Util::isHavingItem(item);
    // Obtained at some time but no longer held, which tells a spent item from one never found.
    case Test::UsedUp: return Util::isGetItem(item) && !Util::isHavingItem(item);
    case Test::StageCleared: return Util::isClearStage(number);
    case Test::StoryWatched: return Util::isWatchedStory(number);
    }
    return false;
}

namespace {

// Appends to problems and may return a partly filled result; parseStageData throws that away, so
// call it only through there.
StageData readStageData(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    using nlohmann::json;
    StageData out;
    auto problem = [&](const std::string& where, const std::string& what) {
        problems.push_back(file + ": " + where + ": " + what);
    };
    json doc;
    // Depth is checked on the raw text, so input that nests too deeply never reaches the parser.
    if (auto deep = platform::layout::tooDeep(text)) {
        problem("/", *deep);
        return out;
    }
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        problem("/", std::string("invalid JSON: ") + e.what());
        return out;
    }
    // The checks below run left to right, so the iterator is dereferenced only when the document
    // is an object that has the key.
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_number_integer() || *format != 1) {
        problem("/format", "expected format 1");
        return out;
    }
    // A missing key becomes a null value, which fails the array test below and so gets the same
    // message as a wrong type.
    const json& rooms = doc.contains("rooms") ? doc["rooms"] : json();
    if (!rooms.is_array() || rooms.size() != 4) problem("/rooms", "expected four room layouts");
    else
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (!rooms[i].is_string()) problem("/rooms/" + std::to_string(i), "expected a layout path");
            else out.rooms.push_back(rooms[i].get<std::string>());
        }
    // The rules are optional: without the key the stage has rooms and nothing to restore.
    if (!doc.contains("restore")) return out;
    if (!doc["restore"].is_array()) {
        problem("/restore", "expected an array");
        return out;
    }
    // Reads "when" and its item or number into rule; false after a problem.
    auto parseTest = [&](const json& r, const std::string& where, RestoreRule& rule) {
        // A missing or non-string "when" becomes an empty string, which matches no name in the
        // table and is reported as unknown.
        const auto whenIt = r.find("when");
        const std::string when = whenIt != r.end() && whenIt->is_string() ? whenIt->get<std::string>() : "";
        using T = RestoreRule::Test;
        static const std::pair<const char*, T> tests[] = {{"obtained", T::Obtained}, {"neverObtained", T::NeverObtained},
                                                          {"held", T::Held},         {"usedUp", T::UsedUp},
                                                          {"cleared", T::StageCleared}, {"watched", T::StoryWatched}};
        bool known = false;
        for (auto& [name, t] : tests)
            if (when == name) rule.test = t, known = true;
        if (!known) {
            problem(where + "/when", "expected obtained, neverObtained, held, usedUp, cleared or watched");
            return false;
        }
        // Splits the six tests by what they need: four take an item id, the other two a number.
        const bool itemTest = rule.test == T::Obtained || rule.test == T::NeverObtained || rule.test == T::Held ||
                              rule.test == T::UsedUp;
        if (itemTest && !(r.contains("item") && r["item"].is_string())) {
            problem(where + "/item", "an item test needs an item id");
            return false;
        }
        // Only meaningful for the number tests: "cleared" reads "stage" and "watched" reads
        // "story".
        const char* numberKey = rule.test == T::StageCleared ? "stage" : "story";
        if (!itemTest && !(r.contains(numberKey) && r[numberKey].is_number_integer())) {
            problem(where + "/" + numberKey, "expected a number");
            return false;
        }
        if (itemTest) rule.item = r["item"].get<std::string>();
        else {
            // Read as a wide integer and checked before narrowing: 999 passes, 1000 is reported,
            // and a huge value cannot wrap into range.
            const auto number = r[numberKey].get<long long>();
            if (number < 0 || number > 999) {
                problem(where + "/" + numberKey, "expected a number 0 to 999");
                return false;
            }
            rule.number = static_cast<int>(number);
        }
        return true;
    };
    const json& rules = doc["restore"];
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::string where = "/restore/" + std::to_string(i);
        const json& r = rules[i];
        if (!r.is_object()) {
            problem(where, "expected an object");
            continue;
        }
        RestoreRule rule;
        // Skips this rule only; later rules are still checked, so one load reports the problems of
        // them all.
        if (!parseTest(r, where, rule)) continue;
        if (r.contains("and")) {
            // Only the test is read from "and", not a room, a call or a further "and", so also
            // holds at most one entry.
            RestoreRule other;
            if (!r["and"].is_object()) {
                problem(where + "/and", "expected an object");
                continue;
            }
            if (!parseTest(r["and"], where + "/and", other)) continue;
            rule.also.push_back(std::move(other));
        }
        // The type is tested before the value is read; the range matches the four positions, so 4
        // is reported.
        if (!(r.contains("room") && r["room"].is_number_integer()) || r["room"].get<long long>() < 0 || r["room"].get<long long>() > 3) {
            problem(where + "/room", "expected a room position 0 to 3");
            continue;
        }
        if (!(r.contains("call") && r["call"].is_string()) || r["call"].get<std::string>().empty()) {
            problem(where + "/call", "expected the name of a room operation");
            continue;
        }
        rule.room = r["room"].get<int>();
        rule.call = r["call"].get<std::string>();
        out.restore.push_back(std::move(rule));
    }
    return out;
}

}  // namespace

StageData parseStageData(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    // Compares counts because the caller's list may already hold problems from other files, which
    // must not empty this one.
    const std::size_t before = problems.size();
    StageData data;
    try {
        data = readStageData(text, file, problems);
    } catch (const nlohmann::json::exception& e) {
        // Catches JSON errors thrown outside the parse call itself, so a malformed file does not
        // throw into the scene.
        problems.push_back(file + ": /: " + e.what());
    }
    // Half a stage would restore rooms wrongly: a file with a problem gives none.
    if (problems.size() != before) return {};
    return data;
}

StageData loadStageData(int stage) {
    char path[64];
    // The number is padded to two digits: stage 7 gives stages/stage07/stage.json. An unreadable
    // file leaves the data empty.
    std::snprintf(path, sizeof path, "stages/stage%02d/stage.json", stage);
    std::vector<std::string> problems;
    StageData data;
    if (auto text = platform::assets::readText(path)) data = parseStageData(*text, path, problems);
    for (auto& p : problems) platform::log::error(p);
    return data;
}
