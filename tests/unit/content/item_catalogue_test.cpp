// The item, clue, stage-title and hint catalogues: the ordered lists, the
// lookups with their odd arguments, the shipped texts and the data loader's
// error reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/item_catalogue.h"
#include "content/item_texts.h"
#include "platform/log.h"

namespace {

using Strings = std::vector<std::string>;

// UTF-8 code points: the pop-up card measures text in characters, not bytes.
std::size_t charCount(const std::string& s) {
    // A UTF-8 continuation byte has the form 10xxxxxx, so counting the bytes that are not of that
    // form counts characters. "鍵だ" is six bytes and gives 2. A line break counts as one character.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Starting rfind at position 0 allows a match at the very beginning and nowhere else, so the rest
// of the text is not searched.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test has to come first: the sizes are unsigned, and for a suffix longer than the
    // text the subtraction would wrap to a huge position, on which compare throws.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Pads to at least two digits, the way the catalogue spells its ids: 7 gives item_07, 42 gives
// item_42 and 100 gives item_100.
std::string itemId(int n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits = "0" + digits;
    return "item_" + digits;
}

// Every id of the item catalogue table: these and only these have a description.
const Strings& describedIds() {
    // Written out by hand and not read from the catalogue, so that an entry lost from the data or
    // added to it fails a test. A deliberate change to the described items must be repeated here.
    static const Strings ids = {
        "item_01", "item_02", "item_03", "item_04", "item_05", "item_06", "item_07", "item_10", "item_11",
        "item_12", "item_13", "item_14", "item_15", "item_16", "item_17", "item_18", "item_21", "item_23",
        "item_24", "item_25", "item_26", "item_27", "item_28", "item_32", "item_33", "item_34", "item_35",
        "item_36", "item_37", "item_38", "item_39", "item_40", "item_44", "item_46", "item_47", "item_50",
        "item_51", "item_52", "item_53", "item_54", "item_55", "item_56", "item_57", "item_58", "item_59",
        "item_60", "item_61", "item_62", "item_63", "item_64", "item_65", "item_66", "item_67", "item_71",
        "item_73", "item_74", "item_75", "item_76", "item_77", "item_78", "item_79", "item_80", "item_81",
        "item_82", "item_83", "item_84", "item_85", "item_87", "item_89", "item_90", "item_91", "item_92",
        "item_93", "item_94", "item_96", "item_97", "item_98", "item_100", "item_103",
    };
    return ids;
}

// One clue as the player sees it: its number in the heading, its item id and its bare name. An
// empty name marks a clue that has no title or body, as with item_50.
struct ClueRow {
    int no;
    std::string id;
    std::string name;
};

const std::vector<ClueRow>& clueTable() {
    // The rows run in the order of Util::SuiriList(), and the number is the position in it counted
    // from 1. Inserting a clue in the middle would renumber the ones after it.
    static const std::vector<ClueRow> rows = {
        {1, "item_06", "手記の切れ端①"},   {2, "item_11", "森の免許証"},       {3, "item_14", "手記の切れ端②"},
        {4, "item_15", "新聞の切れ端"},     {5, "item_21", "手記の切れ端③"},   {6, "item_24", "同窓会のお知らせ"},
        {7, "item_26", "ペットボトル"},     {8, "item_32", "手記の切れ端④"},   {9, "item_46", "手記の切れ端⑤"},
        {10, "item_50", ""},                {11, "item_53", "紫色の花"},       {12, "item_58", "手記の切れ端⑥"},
        {13, "item_67", "手記の切れ端⑦"},  {14, "item_71", "全国模試の結果"}, {15, "item_76", "包丁"},
        {16, "item_77", "手記の切れ端⑧"},  {17, "item_91", "手記の切れ端⑨"},  {18, "item_93", "処方箋"},
    };
    return rows;
}

// Every text the catalogue can hand out, labelled for failure messages.
std::vector<std::pair<std::string, std::string>> allTexts() {
    // The list also holds the empty strings the lookups return for item_50, so a caller must test
    // for empty before it looks at the first or last character.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& id : describedIds()) out.emplace_back("desc " + id, Const::GetItemDesc(id));
    for (const auto& row : clueTable()) {
        out.emplace_back("clue name " + row.id, Const::GetSuiriName(row.id));
        out.emplace_back("clue body " + row.id, Const::GetSuiriDesc(row.id));
    }
    for (int st = 1; st <= 10; ++st) {
        out.emplace_back("title " + std::to_string(st), Util::GetStageTitle(st));
        for (int h = 1; h <= 5; ++h)
            out.emplace_back("hint " + std::to_string(st) + "-" + std::to_string(h), Util::GetHint(st, h));
    }
    return out;
}

TEST(ItemLists, MatchTheCatalogueOrder) {
    const Strings items = {
        "item_01", "item_02", "item_03", "item_04", "item_05", "item_10", "item_12", "item_13", "item_16",
        "item_17", "item_18", "item_23", "item_25", "item_27", "item_35", "item_36", "item_37", "item_38",
        "item_39", "item_40", "item_47", "item_51", "item_52", "item_54", "item_55", "item_56", "item_57",
        "item_60", "item_61", "item_62", "item_63", "item_64", "item_65", "item_66", "item_73", "item_74",
        "item_78", "item_79", "item_80", "item_82", "item_83", "item_85", "item_89", "item_94", "item_96",
        "item_97", "item_98",
    };
    const Strings clues = {
        "item_06", "item_11", "item_14", "item_15", "item_21", "item_24", "item_26", "item_32", "item_46",
        "item_50", "item_53", "item_58", "item_67", "item_71", "item_76", "item_77", "item_91", "item_93",
    };
    // Unlike the other two lists this one is not sorted by id: three memoir pieces come first,
    // then the remaining evidence. The vectors are compared element by element, so a changed order
    // fails as surely as a missing id.
    const Strings battle = {
        "item_06", "item_14", "item_21", "item_11", "item_15", "item_24",
        "item_26", "item_50", "item_53", "item_71", "item_76", "item_93",
    };
    EXPECT_EQ(Util::ItemList(), items);
    EXPECT_EQ(Util::SuiriList(), clues);
    EXPECT_EQ(Util::ButtleItemList(), battle);
    EXPECT_EQ(Util::ItemList().size(), 47u);
    EXPECT_EQ(Util::SuiriList().size(), 18u);
    EXPECT_EQ(Util::ButtleItemList().size(), 12u);
    // The same object every call: callers may keep the reference.
    EXPECT_EQ(&Util::ItemList(), &Util::ItemList());
}

TEST(ItemLists, BattleEvidenceIsClueAndOrdinaryItemsAreNot) {
    for (const auto& id : Util::ButtleItemList()) EXPECT_TRUE(Util::isSuiriItem(id)) << id;
    for (const auto& id : Util::ItemList()) EXPECT_FALSE(Util::isSuiriItem(id)) << id;
    // Every answer of the battle's eight questions can be presented.
    for (const char* id : {"item_24", "item_93", "item_26", "item_53", "item_50", "item_15", "item_71", "item_76"}) {
        // Bound by reference so that begin and end belong to the same vector. An answer missing
        // from this list could not be chosen in the battle, and its question would have no right
        // reply.
        const auto& b = Util::ButtleItemList();
        EXPECT_NE(std::find(b.begin(), b.end(), id), b.end()) << id;
    }
}

// The id is compared as it stands, without trimming, case folding or reading the number: "item_6"
// is not "item_06", and "item_060" does not pass for having a clue id as its beginning.
TEST(ItemLists, ClueTestComparesExactly) {
    EXPECT_TRUE(Util::isSuiriItem("item_50"));  // no title, still a clue
    EXPECT_TRUE(Util::isSuiriItem("item_93"));
    for (const char* notClue : {"", "item_01", "item_6", "ITEM_06", "item_06 ", " item_06", "item_060", "ITEM_NONE"})
        EXPECT_FALSE(Util::isSuiriItem(notClue)) << '"' << notClue << '"';
}

TEST(ItemIds, ConstantsSpellTheIds) {
    // The constants are C strings, so STREQ is needed to compare their characters; EXPECT_EQ on
    // two such pointers would compare addresses.
    EXPECT_STREQ(Const::ITEM_NONE, "ITEM_NONE");
    EXPECT_STREQ(Const::ITEM_01, "item_01");
    EXPECT_STREQ(Const::ITEM_09, "item_09");
    EXPECT_STREQ(Const::ITEM_50, "item_50");
    EXPECT_STREQ(Const::ITEM_99, "item_99");
    EXPECT_STREQ(Const::ITEM_100, "item_100");
    EXPECT_STREQ(Const::ITEM_103, "item_103");
    EXPECT_EQ(Const::GetItemDesc(Const::ITEM_98), Const::GetItemDesc("item_98"));
    // isItemId judges the spelling and the number, not whether the item has a text: item_08 passes
    // here although its description is empty. The rejected ids below break the range, the padding,
    // the case or the digits.
    for (int n = 1; n <= 103; ++n) EXPECT_TRUE(content::items::isItemId(itemId(n))) << n;
    for (const char* bad : {"item_00", "item_1", "item_010", "item_1000", "Item_01", "item_0a", "ITEM_NONE", ""})
        EXPECT_FALSE(content::items::isItemId(bad)) << bad;
}

TEST(StageTitles, AllTenAndNothingOutside) {
    const Strings titles = {"物置", "浴室", "リビング", "子供部屋", "廊下",
                            "ダイニング", "書斎", "寝室", "仕事部屋", "隠し部屋"};
    for (int st = 1; st <= 10; ++st) EXPECT_EQ(Util::GetStageTitle(st), titles[st - 1]) << st;
    // A stage outside 1 to 10 gives an empty title and must not index the table, where stage st
    // sits at st - 1: stage 0 would land on -1 and stage 11 one past the end.
    for (int st : {0, 11, -1, 100}) EXPECT_EQ(Util::GetStageTitle(st), "") << st;
}

TEST(Hints, FiveDistinctTextsPerStageAndFallbacks) {
    for (int st = 1; st <= 10; ++st) {
        std::set<std::string> distinct;
        for (int h = 1; h <= 5; ++h) {
            const std::string text = Util::GetHint(st, h);
            EXPECT_FALSE(text.empty()) << st << "-" << h;
            distinct.insert(text);
        }
        // The set drops repeats, so a hint copied into two places of a stage leaves fewer than
        // five entries.
        EXPECT_EQ(distinct.size(), 5u) << "stage " << st << " repeats a hint";
        // A hint number outside 1 to 5 falls back to the fifth hint. Passing 0 or a number that is
        // too large therefore reveals the last hint of the stage, not an empty text.
        for (int other : {0, 5, 6, -1, 1000}) EXPECT_EQ(Util::GetHint(st, other), Util::GetHint(st, 5)) << st << "/" << other;
    }
    EXPECT_EQ(Util::GetHint(3, 0), Util::GetHint(3, 5));
    EXPECT_NE(Util::GetHint(3, 4), Util::GetHint(3, 5));
    // The stage has no such fallback: with an unknown stage even the valid hint number 1 yields an
    // empty string.
    for (int st : {0, 11, -3}) EXPECT_EQ(Util::GetHint(st, 1), "") << st;
}

TEST(Hints, WriteTheirDebugLine) {
    // Logging must be on before the lookups, and the record is emptied so that lines left by
    // earlier tests cannot satisfy the search below.
    platform::log::setEnabled(true);
    platform::log::clearRecorded();
    // The line shows the number as it was asked for, 0, and not the 5 it falls back to. The next
    // call finds no hint at all and must leave its line just the same.
    Util::GetHint(3, 0);
    Util::GetHint(11, 1);
    const auto& lines = platform::log::recorded();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GetHint:3 id:0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GetHint:11 id:1"), lines.end());
}

TEST(Hints, NameTheAnswersTheLocksCheck) {
    struct Case {
        int st, hint;
        Strings inOrder;  // must appear in this order
    };
    const std::vector<Case> cases = {
        {1, 4, {"0141"}},
        {2, 4, {"左", "左", "右", "右", "左"}},
        {3, 5, {"「△○□▽×」"}},
        {4, 4, {"「◎△▽▽」", "「S＝◎」", "S", "A", "W"}},
        {5, 5, {"キング", "ジョーカー", "クイーン", "ジャック"}},
        {6, 2, {"SLAVE"}},
        {7, 2, {"1122"}},
        {7, 4, {"3", "6", "9", "6", "3"}},
        {8, 2, {"0415"}},
        {9, 5, {"ドミソラ"}},
        {10, 1, {"0415"}},
        {10, 3, {"赤", "青", "白", "緑", "黒"}},
    };
    for (const auto& c : cases) {
        const std::string text = Util::GetHint(c.st, c.hint);
        // The search position carries over from part to part, so repeated parts need separate
        // places in the text: 左, 左, 右, 右, 左 is met by five marks in that order, with other words
        // allowed between them.
        std::size_t pos = 0;
        for (const auto& part : c.inOrder) {
            pos = text.find(part, pos);
            // This has to be an ASSERT: after a miss pos is npos, and adding the part's length to
            // it would wrap round to a small offset and let the remaining parts be searched from
            // the wrong place.
            ASSERT_NE(pos, std::string::npos) << "hint " << c.st << "-" << c.hint << " lacks " << part << ": " << text;
            pos += part.size();
        }
    }
}

TEST(ItemDescriptions, SharedAndQuotedTextsExactly) {
    const std::string memoir = "手記の切れ端だ。\n「推理の手がかり」から内容を確認しよう。";
    const std::string key = "鍵だ。\n鍵のかかった扉に使えるかもしれない。";
    for (const char* id : {"item_06", "item_14", "item_21", "item_32", "item_46", "item_58", "item_67", "item_77", "item_91"})
        EXPECT_EQ(Const::GetItemDesc(id), memoir) << id;
    for (const char* id : {"item_13", "item_18", "item_47", "item_57", "item_66", "item_78", "item_85", "item_97"})
        EXPECT_EQ(Const::GetItemDesc(id), key) << id;
    // The same words as the shared key text but without the line break, so this item carries a
    // text of its own and cannot be moved into the group above.
    EXPECT_EQ(Const::GetItemDesc("item_04"), "鍵だ。鍵のかかった扉に使えるかもしれない。");
    for (const char* id : {"item_60", "item_61", "item_62", "item_63"}) EXPECT_EQ(Const::GetItemDesc(id), "パズルのピースだ。") << id;
    for (const char* id : {"item_79", "item_80"}) EXPECT_EQ(Const::GetItemDesc(id), "鍵の一部だ。") << id;
    EXPECT_EQ(Const::GetItemDesc("item_01"), "ドライバーだ。\nねじ穴に使えそうだ。");
    EXPECT_EQ(Const::GetItemDesc("item_98"), "象のオブジェだ。");
    for (const char* id : {"item_11", "item_15", "item_24", "item_26", "item_50", "item_53", "item_71", "item_76"}) {
        const std::string d = Const::GetItemDesc(id);
        EXPECT_TRUE(endsWith(d, "\n「推理の手がかり」から内容を確認しよう。")) << id << ": " << d;
        // The ending alone is not enough. The text must be longer than the closing sentence, which
        // means something about the object itself stands before it.
        EXPECT_GT(d.size(), std::string("\n「推理の手がかり」から内容を確認しよう。").size()) << id;
    }
}

TEST(ItemDescriptions, ExactlyTheCatalogueIdsAreDescribedAndFitTheCard) {
    const std::set<std::string> described(describedIds().begin(), describedIds().end());
    // Walks through all ids from 1 to 103, not just the described ones, so a text added for an
    // item outside the list is noticed as well as one that has gone missing.
    for (int n = 1; n <= 103; ++n) {
        const std::string id = itemId(n);
        const std::string d = Const::GetItemDesc(id);
        if (described.count(id)) {
            EXPECT_FALSE(d.empty()) << id;
            // The limit counts characters, line breaks included. Japanese characters mostly take
            // three bytes each, so a fitting text may well have a size() near 180.
            EXPECT_LE(charCount(d), 60u) << id << ": " << d;
        } else {
            EXPECT_EQ(d, "") << id;  // item_08, the encyclopedia page pictures item_48/49, ...
        }
    }
    EXPECT_EQ(Const::GetItemDesc("item_08"), "");
    for (const char* unknown : {"", "item_1", "ITEM_01", "item_104", "ITEM_NONE"})
        EXPECT_EQ(Const::GetItemDesc(unknown), "") << unknown;
    // Own texts are their item's own: no two ordinary items share a text
    // unless the catalogue groups them.
    const std::set<std::string> sharing = {"item_06", "item_14", "item_21", "item_32", "item_46", "item_58",
                                           "item_67", "item_77", "item_91", "item_13", "item_18", "item_47",
                                           "item_57", "item_66", "item_78", "item_85", "item_97", "item_60",
                                           "item_61", "item_62", "item_63", "item_79", "item_80"};
    // insert reports false in its second member when the text is already there, which names the
    // later of two items with equal texts. item_04 takes part in this check because its key text
    // differs from the shared one by a line break.
    std::set<std::string> own;
    for (const auto& id : describedIds()) {
        if (sharing.count(id)) continue;
        EXPECT_TRUE(own.insert(Const::GetItemDesc(id)).second) << id << " repeats another item's text";
    }
}

TEST(Clues, TitlesNamesAndBodies) {
    for (const auto& row : clueTable()) {
        // item_50 has no name, and the heading built below would then be a number followed by
        // nothing. Its three lookups are checked for empty strings after the loop.
        if (row.name.empty()) continue;
        // For item_11 this builds "【推理の手がかり No.2】", a line break and "森の免許証". The battle lookup
        // returns the name alone, without heading or number.
        const std::string title = "【推理の手がかり No." + std::to_string(row.no) + "】\n" + row.name;
        EXPECT_EQ(Const::GetSuiriName(row.id), title) << row.id;
        EXPECT_EQ(Const::GetSuiriName_Buttle(row.id), row.name) << row.id;
        EXPECT_GE(charCount(Const::GetSuiriDesc(row.id)), 40u) << row.id << " body too thin";
    }
    EXPECT_EQ(Const::GetSuiriName("item_50"), "");
    EXPECT_EQ(Const::GetSuiriName_Buttle("item_50"), "");
    EXPECT_EQ(Const::GetSuiriDesc("item_50"), "");
    for (const char* id : {"item_01", "item_48", "item_08", "", "ITEM_NONE", "item_6"}) {
        EXPECT_EQ(Const::GetSuiriName(id), "") << id;
        EXPECT_EQ(Const::GetSuiriName_Buttle(id), "") << id;
        EXPECT_EQ(Const::GetSuiriDesc(id), "") << id;
    }
}

TEST(Clues, ObjectTextsBeginWithTheirHeading) {
    for (const char* id : {"item_11", "item_26", "item_53", "item_93"})
        EXPECT_TRUE(startsWith(Const::GetSuiriDesc(id), Const::GetSuiriName(id) + "\n")) << id;
    // The knife's body puts the name on the same line as the number, while GetSuiriName breaks the
    // line between them. Its heading is therefore spelled out here and cannot go through the loop
    // above.
    EXPECT_TRUE(startsWith(Const::GetSuiriDesc("item_76"), "【推理の手がかり No.15】包丁\n"));
}

// The battle asks for each clue as evidence of one fact; its text must show it.
TEST(Clues, BodiesCarryWhatTheBattleAndLocksNeed) {
    struct Case {
        std::string id;
        Strings mustContain;
    };
    const std::vector<Case> cases = {
        {"item_11", {"森", "4月15日"}},           // the licence: stage 10's login 0415
        {"item_24", {"同窓会"}},                   // what lured Shinji into the house
        {"item_93", {"森", "睡眠"}},               // how they were brought in
        {"item_26", {"水"}},                       // what killed the two
        {"item_53", {"紫"}},                       // what was put into the water
        {"item_15", {"森"}},                       // the parents' case is in the news
        {"item_71", {"森ユウキ", "判定　E"}},      // what drove him
        {"item_76", {"血"}},                       // the parents were killed with it
    };
    for (const auto& c : cases) {
        const std::string body = Const::GetSuiriDesc(c.id);
        // Each word is searched from the start of the body, so their order is free, unlike in the
        // hint test. A failed EXPECT goes on, and one run lists all the missing words.
        for (const auto& part : c.mustContain) EXPECT_NE(body.find(part), std::string::npos) << c.id << " lacks " << part;
    }
}

TEST(Texts, NoPlaceholdersOrEditingSlips) {
    // The last entry is a backslash followed by the letter n, not a line break: it catches a break
    // escaped once too often in the data, which the player would see as two characters.
    const Strings banned = {"TODO", "FIXME", "TBD", "XXX", "lorem", "Lorem", "ipsum", "テキスト", "ダミー", "未定", "仮置き", "プレースホルダ", "\\n"};
    for (const auto& [label, text] : allTexts()) {
        for (const auto& word : banned) EXPECT_EQ(text.find(word), std::string::npos) << label << " contains " << word;
        // front() and back() are undefined on an empty string, so the untitled clue has to leave
        // the loop here. The search for banned words above is harmless on empty text.
        if (text.empty()) continue;
        EXPECT_NE(text.front(), ' ') << label;
        EXPECT_NE(text.back(), ' ') << label;
        EXPECT_NE(text.back(), '\n') << label;
        // Two line breaks in a row, which make one blank line, are allowed; three are not.
        EXPECT_EQ(text.find("\n\n\n"), std::string::npos) << label;
    }
}

TEST(ItemData, ShippedFilesLoadWithoutProblems) {
    platform::log::clearRecorded();
    // The loader still returns the entries it could read when others are bad, so the returned
    // texts alone do not show a problem. The log is searched for lines that name the data
    // directory.
    const auto texts = content::items::loadItemTexts();
    for (const auto& line : platform::log::recorded())
        EXPECT_EQ(line.find("content/items/"), std::string::npos) << line;
    // The count covers the whole clue list, so item_50 must have its entry in the file too,
    // although its name and body come out empty.
    EXPECT_EQ(texts.clues.size(), 18u);
}

// A bad file must be reported with its name and the JSON path of the fault,
// and must not take the good entries down with it.
TEST(ItemData, MalformedFilesAreReportedWithFileAndPath) {
    using Parse = std::function<bool(std::string_view, std::string_view, content::items::ItemTexts&)>;
    // One broken input for one parser. The parser takes the text, the file name used in reports
    // and the object to fill; survivors then looks at what was kept in spite of the fault.
    struct Case {
        std::string name;
        Parse parse;
        std::string file, text, expectedInLog;
        std::function<void(const content::items::ItemTexts&)> survivors;
    };
    namespace ci = content::items;
    // Paths count array places from 0: /stages/3/2 is the third hint of stage 3, the number 7. The
    // parsed hints are stored from 0 in both directions, so hints[2][3] is stage 3's fourth hint,
    // "d". Texts given as arrays are joined with line breaks, ["A", "B"] becoming "A\nB".
    const std::vector<Case> cases = {
        {"hint of wrong type", ci::parseHints, "content/items/hints.json",
         R"({"stages": {"3": ["a", "b", 7, "d", "e"]}})", "content/items/hints.json: /stages/3/2: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.hints[2][3], "d"); }},
        {"stage hints missing", ci::parseHints, "content/items/hints.json",
         R"({"stages": {"3": ["a", "b", "c", "d", "e"]}})", "content/items/hints.json: /stages/4: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.hints[2][0], "a"); }},
        {"unknown shared text", ci::parseItemDescriptions, "content/items/items.json",
         R"({"shared": {"key": "K"}, "items": {"item_13": {"shared": "keys"}, "item_18": {"shared": "key"}}})",
         "content/items/items.json: /items/item_13/shared: ",
         [](const ci::ItemTexts& t) {
             // An item that names an unknown shared text is left out altogether and not stored
             // with an empty description, while its neighbour with the right key is resolved.
             EXPECT_EQ(t.descriptions.count("item_13"), 0u);
             EXPECT_EQ(t.descriptions.at("item_18"), "K");
         }},
        {"bad item id", ci::parseItemDescriptions, "content/items/items.json",
         R"({"items": {"itm_1": "x", "item_98": ["A", "B"]}})", "content/items/items.json: /items/itm_1: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.descriptions.at("item_98"), "A\nB"); }},
        {"clue id not a clue", ci::parseClues, "content/items/clues.json",
         R"({"clues": [{"id": "item_01", "no": 1, "name": "x", "body": "y"},
                       {"id": "item_06", "no": 1, "name": "n", "body": ["l1", "l2"]}]})",
         "content/items/clues.json: /clues/0/id: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.clues.at("item_06").body, "l1\nl2"); }},
        {"clue line not a string", ci::parseClues, "content/items/clues.json",
         R"({"clues": [{"id": "item_06", "no": 1, "name": "n", "body": ["l1", 2]}]})",
         "content/items/clues.json: /clues/0/body/1: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.clues.count("item_06"), 0u); }},
        {"duplicate clue number", ci::parseClues, "content/items/clues.json",
         R"({"clues": [{"id": "item_06", "no": 1, "name": "a", "body": "b"},
                       {"id": "item_11", "no": 1, "name": "c", "body": "d"}]})",
         "content/items/clues.json: /clues/1/no: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.clues.at("item_06").name, "a"); }},
        {"too few titles", ci::parseStageTitles, "content/items/stage_titles.json", R"({"titles": ["物置"]})",
         "content/items/stage_titles.json: /titles: ",
         [](const ci::ItemTexts& t) { EXPECT_EQ(t.stageTitles[0], "物置"); }},
        {"not JSON at all", ci::parseHints, "content/items/hints.json", R"({"stages": [)",
         "content/items/hints.json: /: not valid JSON", [](const ci::ItemTexts&) {}},
        {"top level not an object", ci::parseItemDescriptions, "content/items/items.json", "[1, 2]",
         "content/items/items.json: /: ", [](const ci::ItemTexts&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use the same file name, so a line left from the case before could pass for
        // the expected report. The fresh texts object likewise keeps earlier entries away from the
        // survivors check.
        platform::log::clearRecorded();
        ci::ItemTexts texts;
        // One bad entry is enough for false, even when others were stored. A caller cannot read
        // false as "nothing loaded".
        EXPECT_FALSE(c.parse(c.text, c.file, texts));
        const auto& lines = platform::log::recorded();
        // Looks for the expected piece anywhere in any line: the wording after the path is left
        // free, and further faults may be reported beside it, such as the other stages missing
        // from the hint cases.
        const bool reported = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(c.expectedInLog) != std::string::npos;
        });
        EXPECT_TRUE(reported) << "expected a log line containing: " << c.expectedInLog;
        c.survivors(texts);
    }
}

}  // namespace
