/*
 * Reads four JSON files into one ItemTexts table, built when itemTexts() is first called and
 * constant from then on. Each file has its own parser, which fills its own part of the table, so
 * the order of the files does not matter. A parser logs each problem it finds with its place,
 * skips the faulty entry and goes on, so one bad text does not cost the others. Its result tells
 * whether the whole file was in order; the loader ignores that, since the log already has the
 * details.
 */
#include "content/item_texts.h"

#include "content/json_path.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

#include "content/item_catalogue.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace content::items {
namespace {

using nlohmann::json;

// Collects the problems of one file so each line names the file and where.
class Reporter {
public:
    explicit Reporter(std::string_view fileName) : file_(fileName) {}

    void problem(const std::string& path, const std::string& what) {
        // One problem marks the whole file as failed, though the entries already read stay in the
        // table. An empty path stands for the root and is logged as "/".
        ok_ = false;
        platform::log::error(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
    }
    bool ok() const { return ok_; }

private:
    std::string file_;
    bool ok_ = true;
};

using content::child;

std::optional<json> parseRoot(std::string_view text, Reporter& rep) {
    try {
        // json::parse throws on malformed text; the catch below turns that into a logged problem,
        // so a damaged file does not stop the program.
        json root = json::parse(text.begin(), text.end());
        if (!root.is_object()) {
            rep.problem("", "expected an object at the top level");
            return std::nullopt;
        }
        return root;
    } catch (const json::exception& e) {
        rep.problem("", std::string("not valid JSON (") + e.what() + ")");
        return std::nullopt;
    }
}

const json* member(const json& obj, const char* key, const std::string& path, json::value_t type,
                   const char* typeName, Reporter& rep) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        rep.problem(child(path, key), std::string("missing ") + typeName);
        return nullptr;
    }
    // The type must match exactly. The library stores integers under two types, signed and
    // unsigned, so this helper does not suit numbers; parseClues checks "no" by itself for that
    // reason.
    if (it->type() != type) {
        rep.problem(child(path, key), std::string("expected ") + typeName);
        return nullptr;
    }
    // The pointer leads into obj, so the parsed root must outlive its use.
    return &*it;
}

// A text is either one string or an array of lines joined with line breaks
// (long clue bodies read better as lines in the data file).
std::optional<std::string> readText(const json& value, const std::string& path, Reporter& rep) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string()) {
                rep.problem(child(path, i), "expected a string (one line of text)");
                return std::nullopt;
            }
            // The break goes before each line but the first: ["a", "", "b"] gives "a\n\nb" with
            // none at the end, and an empty array gives an empty text.
            if (i > 0) out += '\n';
            out += value[i].get<std::string>();
        }
        return out;
    }
    rep.problem(path, "expected a string or an array of lines");
    return std::nullopt;
}

std::optional<std::string> readNonEmptyText(const json& value, const std::string& path, Reporter& rep) {
    auto text = readText(value, path, rep);
    // A failed read has already been reported by readText, so only a text that was read and has no
    // characters is reported here.
    if (text && text->empty()) {
        rep.problem(path, "text is empty");
        return std::nullopt;
    }
    return text;
}

bool isDigits(std::string_view s) {
    // An empty string does not count as digits, which keeps std::stoi in parseHints from being
    // given one.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool isItemId(std::string_view id) {
    constexpr std::string_view prefix = "item_";
    if (id.substr(0, prefix.size()) != prefix) return false;
    // This substr is in range only because the prefix matched; on a shorter id it would throw.
    auto digits = id.substr(prefix.size());
    if (!isDigits(digits)) return false;
    // Each number has one spelling: "item_07" and "item_100" pass, while "item_7", "item_00" and
    // "item_007" do not. Whether such an item is declared is not checked.
    if (digits.size() == 2) return digits != "00";
    return digits.size() == 3 && digits[0] != '0';
}

bool parseItemDescriptions(std::string_view text, std::string_view fileName, ItemTexts& out) {
    Reporter rep(fileName);
    auto root = parseRoot(text, rep);
    if (!root) return false;

    std::map<std::string, std::string> shared;
    // The shared texts are optional and are read before the items, which refer to them by name.
    // One that is rejected here is missing from the map, so an item naming it is reported too.
    if (auto it = root->find("shared"); it != root->end()) {
        if (!it->is_object()) {
            rep.problem("/shared", "expected an object of named texts");
        } else {
            for (const auto& [name, value] : it->items()) {
                if (auto t = readNonEmptyText(value, child("/shared", name), rep)) shared[name] = *t;
            }
        }
    }

    const json* items = member(*root, "items", "", json::value_t::object, "object of item descriptions", rep);
    if (!items) return false;
    for (const auto& [id, value] : items->items()) {
        const std::string path = child("/items", id);
        if (!isItemId(id)) {
            rep.problem(path, "not an item id");
            continue;
        }
        // An item is either its own text or an object such as {"shared": "name"}, which gets a
        // copy of that shared text.
        if (value.is_object()) {
            const json* ref = member(value, "shared", path, json::value_t::string, "name of a shared text", rep);
            if (!ref) continue;
            auto found = shared.find(ref->get<std::string>());
            if (found == shared.end()) {
                rep.problem(child(path, "shared"), "no shared text named \"" + ref->get<std::string>() + "\"");
                continue;
            }
            out.descriptions[id] = found->second;
        } else if (auto t = readNonEmptyText(value, path, rep)) {
            out.descriptions[id] = *t;
        }
    }
    return rep.ok();
}

bool parseClues(std::string_view text, std::string_view fileName, ItemTexts& out) {
    Reporter rep(fileName);
    auto root = parseRoot(text, rep);
    if (!root) return false;
    const json* clues = member(*root, "clues", "", json::value_t::array, "array of clues", rep);
    if (!clues) return false;

    std::set<int> numbers;
    for (std::size_t i = 0; i < clues->size(); ++i) {
        const json& entry = (*clues)[i];
        const std::string path = child("/clues", i);
        if (!entry.is_object()) {
            rep.problem(path, "expected an object");
            continue;
        }
        const json* id = member(entry, "id", path, json::value_t::string, "item id", rep);
        const json* no = nullptr;
        // is_number_integer accepts both integer types and refuses a fraction such as 1.5.
        if (auto it = entry.find("no"); it == entry.end()) rep.problem(child(path, "no"), "missing clue number");
        else if (!it->is_number_integer()) rep.problem(child(path, "no"), "expected clue number");
        else no = &*it;
        const json* name = member(entry, "name", path, json::value_t::string, "clue name", rep);
        auto bodyIt = entry.find("body");
        if (bodyIt == entry.end()) rep.problem(child(path, "body"), "missing clue body");
        // Skipping waits until the four fields have been looked up, so one run reports everything
        // missing from the entry.
        if (!id || !no || !name || bodyIt == entry.end()) continue;

        const std::string itemId = id->get<std::string>();
        if (!Util::isSuiriItem(itemId)) {
            rep.problem(child(path, "id"), "\"" + itemId + "\" is not a deduction clue");
            continue;
        }
        // The first entry of an id wins; a later one is reported and dropped.
        if (out.clues.count(itemId)) {
            rep.problem(child(path, "id"), "clue \"" + itemId + "\" appears twice");
            continue;
        }
        const int number = no->get<int>();
        // Gaps are allowed, so 1, 2, 5 passes. The insert also reserves the number, which stays
        // taken even if the body below turns out to be unreadable.
        if (number <= 0 || !numbers.insert(number).second) {
            rep.problem(child(path, "no"), "clue number must be positive and unique");
            continue;
        }
        // A body may be empty, unlike descriptions, titles and hints, which go through
        // readNonEmptyText.
        auto body = readText(*bodyIt, child(path, "body"), rep);
        if (!body) continue;
        out.clues[itemId] = Clue{number, name->get<std::string>(), *body};
    }
    return rep.ok();
}

bool parseStageTitles(std::string_view text, std::string_view fileName, ItemTexts& out) {
    Reporter rep(fileName);
    auto root = parseRoot(text, rep);
    if (!root) return false;
    const json* titles = member(*root, "titles", "", json::value_t::array, "array of stage titles", rep);
    if (!titles) return false;
    if (titles->size() != static_cast<std::size_t>(STAGE_COUNT))
        rep.problem("/titles", "expected " + std::to_string(STAGE_COUNT) + " titles, found " +
                                   std::to_string(titles->size()));
    // A wrong count is reported but the titles that fit are still read: nine titles fill stages 1
    // to 9 and leave the tenth as it was.
    for (std::size_t i = 0; i < titles->size() && i < out.stageTitles.size(); ++i) {
        if (auto t = readNonEmptyText((*titles)[i], child("/titles", i), rep)) out.stageTitles[i] = *t;
    }
    return rep.ok();
}

bool parseHints(std::string_view text, std::string_view fileName, ItemTexts& out) {
    Reporter rep(fileName);
    auto root = parseRoot(text, rep);
    if (!root) return false;
    const json* stages = member(*root, "stages", "", json::value_t::object, "object of stages", rep);
    if (!stages) return false;

    std::set<int> seen;
    for (const auto& [key, hints] : stages->items()) {
        const std::string path = child("/stages", key);
        // At most two digits reach std::stoi, so it cannot overflow. Other keys become 0 and fail
        // the range test below: "3" and "03" both mean stage 3, "x" and "100" are refused.
        const int stage = isDigits(key) && key.size() <= 2 ? std::stoi(key) : 0;
        if (stage < 1 || stage > STAGE_COUNT) {
            rep.problem(path, "not a stage number 1.." + std::to_string(STAGE_COUNT));
            continue;
        }
        // Noted before the hints are checked, so a stage with bad hints is not reported as missing
        // as well.
        seen.insert(stage);
        if (!hints.is_array() || hints.size() != static_cast<std::size_t>(HINTS_PER_STAGE)) {
            rep.problem(path, "expected an array of " + std::to_string(HINTS_PER_STAGE) + " hints");
            // An array of the wrong length is still read as far as it goes; anything else has no
            // hints to read.
            if (!hints.is_array()) continue;
        }
        for (std::size_t i = 0; i < hints.size() && i < static_cast<std::size_t>(HINTS_PER_STAGE); ++i) {
            if (auto t = readNonEmptyText(hints[i], child(path, i), rep)) out.hints[stage - 1][i] = *t;
        }
    }
    for (int stage = 1; stage <= STAGE_COUNT; ++stage)
        if (!seen.count(stage)) rep.problem(child("/stages", std::to_string(stage)), "hints of this stage missing");
    return rep.ok();
}

ItemTexts loadItemTexts() {
    ItemTexts texts;
    using Parser = bool (*)(std::string_view, std::string_view, ItemTexts&);
    const std::pair<std::string_view, Parser> files[] = {
        {ITEMS_FILE, parseItemDescriptions},
        {CLUES_FILE, parseClues},
        {STAGE_TITLES_FILE, parseStageTitles},
        {HINTS_FILE, parseHints},
    };
    for (const auto& [file, parse] : files) {
        // A file that cannot be read is passed over, and its part of the table keeps its initial
        // values.
        if (auto text = platform::assets::readText(file)) parse(*text, file, texts);
    }
    return texts;
}

const ItemTexts& itemTexts() {
    // Initialised once, even with several threads calling. Nothing that loadItemTexts runs may
    // call itemTexts(), because the initialisation would then enter itself.
    static const ItemTexts texts = loadItemTexts();
    return texts;
}

}  // namespace content::items
