// Loading of the item, clue, stage-title and hint texts from
// assets/content/items/. Each file is parsed and validated on its own; a bad
// entry is logged (file name and JSON path) and skipped, so the rest of the
// file still works and the lookups give "" for what is missing.
//
// File formats (a "text" is a string, or an array of lines joined with "\n"):
//   items.json         {"shared": {name: text}, "items": {id: text | {"shared": name}}}
//   clues.json         {"clues": [{"no": N, "id": id, "name": string, "body": text}]}
//                      (ids must be deduction clues; numbers unique)
//   stage_titles.json  {"titles": [10 texts, stage 1 first]}
//   hints.json         {"stages": {"1": [5 texts], ..., "10": [5 texts]}}
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace content::items {

inline constexpr std::string_view ITEMS_FILE = "content/items/items.json";
inline constexpr std::string_view CLUES_FILE = "content/items/clues.json";
inline constexpr std::string_view STAGE_TITLES_FILE = "content/items/stage_titles.json";
inline constexpr std::string_view HINTS_FILE = "content/items/hints.json";

inline constexpr int STAGE_COUNT = 10;
inline constexpr int HINTS_PER_STAGE = 5;

struct Clue {
    int number = 0;    // the "No." of the clue title
    std::string name;  // "" for a clue shown only as pictures
    std::string body;
};

struct ItemTexts {
    std::map<std::string, std::string> descriptions;  // item id -> description
    std::map<std::string, Clue> clues;                // item id -> clue
    std::array<std::string, STAGE_COUNT> stageTitles;                                // index stage - 1
    std::array<std::array<std::string, HINTS_PER_STAGE>, STAGE_COUNT> hints;         // [stage - 1][hint - 1]
};

// Each parser fills its part of `out` from `text` and returns true when the
// file had no problem at all. Problems go to platform::log::error as
// "<fileName>: <JSON pointer>: <what is wrong>".
bool parseItemDescriptions(std::string_view text, std::string_view fileName, ItemTexts& out);
bool parseClues(std::string_view text, std::string_view fileName, ItemTexts& out);
bool parseStageTitles(std::string_view text, std::string_view fileName, ItemTexts& out);
bool parseHints(std::string_view text, std::string_view fileName, ItemTexts& out);

// Reads and parses the four files afresh (a missing file is logged by the
// asset loader and leaves its part empty).
ItemTexts loadItemTexts();

// The texts the lookups use: loaded on first use, then kept.
const ItemTexts& itemTexts();

// "item_" + two digits (01..99) or three digits (100..999): the id form.
bool isItemId(std::string_view id);

}  // namespace content::items
