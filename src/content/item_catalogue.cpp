/*
 * Holds the ordered id lists in code and answers text lookups from the table that
 * content::items::itemTexts() loads on its first call. An unknown id or stage yields an empty
 * string, so callers need no separate error path. The dependence runs both ways: the clue parser
 * calls isSuiriItem while that table is still being built, so neither it nor SuiriList may read
 * itemTexts().
 */
#include "content/item_catalogue.h"

#include <algorithm>

#include "content/item_texts.h"
#include "platform/log.h"

namespace Util {

const std::vector<std::string>& ItemList() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> list = {
        Const::ITEM_01, Const::ITEM_02, Const::ITEM_03, Const::ITEM_04, Const::ITEM_05, Const::ITEM_10,
        Const::ITEM_12, Const::ITEM_13, Const::ITEM_16, Const::ITEM_17, Const::ITEM_18, Const::ITEM_23,
        Const::ITEM_25, Const::ITEM_27, Const::ITEM_35, Const::ITEM_36, Const::ITEM_37, Const::ITEM_38,
        Const::ITEM_39, Const::ITEM_40, Const::ITEM_47, Const::ITEM_51, Const::ITEM_52, Const::ITEM_54,
        Const::ITEM_55, Const::ITEM_56, Const::ITEM_57, Const::ITEM_60, Const::ITEM_61, Const::ITEM_62,
        Const::ITEM_63, Const::ITEM_64, Const::ITEM_65, Const::ITEM_66, Const::ITEM_73, Const::ITEM_74,
        Const::ITEM_78, Const::ITEM_79, Const::ITEM_80, Const::ITEM_82, Const::ITEM_83, Const::ITEM_85,
        Const::ITEM_89, Const::ITEM_94, Const::ITEM_96, Const::ITEM_97, Const::ITEM_98,
    };
    return list;
}

const std::vector<std::string>& SuiriList() {
    // None of these ids is in ItemList. The clue parser rejects an id that is not listed here, so
    // a new clue needs an entry in this list as well as in the data file.
    static const std::vector<std::string> list = {
        Const::ITEM_06, Const::ITEM_11, Const::ITEM_14, Const::ITEM_15, Const::ITEM_21, Const::ITEM_24,
        Const::ITEM_26, Const::ITEM_32, Const::ITEM_46, Const::ITEM_50, Const::ITEM_53, Const::ITEM_58,
        Const::ITEM_67, Const::ITEM_71, Const::ITEM_76, Const::ITEM_77, Const::ITEM_91, Const::ITEM_93,
    };
    return list;
}

const std::vector<std::string>& ButtleItemList() {
    // Each id is also in SuiriList, but the order differs: 14 and 21 stand before 11 here.
    static const std::vector<std::string> list = {
        Const::ITEM_06, Const::ITEM_14, Const::ITEM_21, Const::ITEM_11, Const::ITEM_15, Const::ITEM_24,
        Const::ITEM_26, Const::ITEM_50, Const::ITEM_53, Const::ITEM_71, Const::ITEM_76, Const::ITEM_93,
    };
    return list;
}

bool isSuiriItem(const std::string& item_name) {
    const auto& clues = SuiriList();
    return std::find(clues.begin(), clues.end(), item_name) != clues.end();
}

std::string GetStageTitle(int stage) {
    if (stage < 1 || stage > content::items::STAGE_COUNT) return "";
    return content::items::itemTexts().stageTitles[stage - 1];
}

std::string GetHint(int st, int id) {
    platform::log::debug("GetHint:" + std::to_string(st) + " id:" + std::to_string(id));
    if (st < 1 || st > content::items::STAGE_COUNT) return "";
    // Ids 1 to 4 name their hint; everything else falls back to the last one.
    const int hint = (id >= 1 && id <= 4) ? id : content::items::HINTS_PER_STAGE;
    // Both numbers count from 1 and the table from 0: stage 2 with id 3 reads hints[1][2], and
    // with id 0 or 9 it reads hints[1][4].
    return content::items::itemTexts().hints[st - 1][hint - 1];
}

}  // namespace Util

namespace Const {
namespace {

const content::items::Clue* findClue(const std::string& id) {
    const auto& clues = content::items::itemTexts().clues;
    auto it = clues.find(id);
    // Points into the static table, so the caller must not free it.
    return it == clues.end() ? nullptr : &it->second;
}

}  // namespace

std::string GetItemDesc(const std::string& item_TAG) {
    const auto& descriptions = content::items::itemTexts().descriptions;
    auto it = descriptions.find(item_TAG);
    return it == descriptions.end() ? "" : it->second;
}

std::string GetSuiriName(const std::string& item_TAG) {
    const auto* clue = findClue(item_TAG);
    // The parser lets an empty clue name through; without this test the heading would stand alone.
    if (!clue || clue->name.empty()) return "";
    return "【推理の手がかり No." + std::to_string(clue->number) + "】\n" + clue->name;
}

std::string GetSuiriName_Buttle(const std::string& item_TAG) {
    const auto* clue = findClue(item_TAG);
    return clue ? clue->name : "";
}

std::string GetSuiriDesc(const std::string& item_TAG) {
    const auto* clue = findClue(item_TAG);
    return clue ? clue->body : "";
}

}  // namespace Const
