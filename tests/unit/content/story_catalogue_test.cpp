// The script catalogue against the game's own table of every script: line
// counts, speaker plates, message-box entries, thumbnails, backgrounds and
// actions are written out here by hand, independently of the data files,
// so a text edit that shifts a line or drops a plate fails at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/story_catalogue.h"
#include "platform/assets.h"
#include "platform/log.h"

// Compares the records built by Util::GetStory, GetButtle and GetPop with hand-written rows. A row
// of type Expected is compact: expectedBoxes unfolds its plates, actions and exceptions into full
// message-box entries, and checkAgainst compares the result with a built record. Further tests
// feed JSON text straight to loadScriptCatalogue and judge it by the scripts returned and the
// lines it logs. The recorded log is shared state, so each of those tests clears it just before
// loading. The rest look up entries as the player does, or check the wording itself.
void PrintTo(const TextBoxData& b, std::ostream* os) {
    *os << "{line " << b.start_index << "-" << b.end_index << " sp " << b.sp_id << " \"" << b.name << "\" action "
        << b.action_id << "}";
}
// googletest finds these printers by argument-dependent lookup. They therefore stand outside the
// unnamed namespace below, where that lookup would not reach them and a failed comparison would
// lose its readable output.
void PrintTo(const ImgData& i, std::ostream* os) {
    *os << "{\"" << i.img_name << "\" " << i.start_index << "-" << i.end_index << "}";
}
void PrintTo(const BgData& b, std::ostream* os) {
    *os << "{colour " << b.color_id << " " << b.start_index << "-" << b.end_index << " fade " << b.isFade << " time "
        << b.time << "}";
}

namespace {

const std::string kShinji = "間宮シンジ";
const std::string kMori = "森ユウキ";

// None expects an empty entry list, however many lines the script has. PerLine expects one entry
// for each line, apart from the lines named in doubled and unboxed.
enum class Boxes { None, PerLine };

// The tables fill this struct by position, so the order of the fields is part of their format.
// Swapping two fields of the same type, such as doubled and unboxed, would still compile and
// quietly change what the rows mean.
struct Expected {
    int id = 0;
    // A count, not the last index: 10 lines are numbered 0 to 9.
    int lines = 0;
    Boxes boxes = Boxes::None;
    // "S 0,4-7; M 2" : the plated lines of 間宮シンジ (S) and 森ユウキ (M).
    std::string plates;
    // Compared as a whole list, so the order counts as well as the contents.
    std::vector<ImgData> thumbs;
    // The order matters here too: where spans overlap, the player takes the one listed first.
    std::vector<BgData> backgrounds;
    // expectedBoxes turns the pairs into a map, so of two pairs for the same line the first would
    // be kept.
    std::vector<std::pair<int, int>> actions;  // line, action id
    std::vector<int> doubled;                  // lines with a second, action-less entry
    // These lines are skipped before plates and actions are looked at, so a plate or action given
    // for one of them has no effect on the expected entries.
    std::vector<int> unboxed;                  // lines with no entry at all
};

ImgData img(std::string name, int from, int to) { return ImgData{std::move(name), from, to}; }
// The time comes before the fade flag here, the reverse of their order in BgData, so that the flag
// can default to true and be left out of nearly all rows.
BgData bg(int colour, int from, int to, float time, bool fade = true) { return BgData{colour, from, to, fade, time}; }

constexpr int C = Util::BG_COLOR_CREAR;
constexpr int K = Util::BG_COLOR_BLACK;
constexpr int W = Util::BG_COLOR_WHITE;

// The single span used by scripts whose background does not change. Its end, 99, stands for "to
// the end of the script", whatever the number of lines.
const std::vector<BgData> kClear{bg(C, 0, 99, 1.5f)};

std::map<int, std::string> parsePlates(const std::string& layout) {
    std::map<int, std::string> out;
    std::stringstream groups(layout);
    std::string group;
    while (std::getline(groups, group, ';')) {
        // Drops the blank that follows a semicolon. For a group of blanks alone the search returns
        // npos, the erase empties the string, and the next line skips it before group[0] is read.
        group.erase(0, group.find_first_not_of(' '));
        if (group.empty()) continue;
        // Any letter other than S selects kMori, so a mistyped letter is not rejected here; it
        // shows up as a wrong name in the comparison.
        const std::string& who = group[0] == 'S' ? kShinji : kMori;
        // Position 2 is past the letter and the one blank after it, which leaves just the ranges,
        // such as "0,4-7".
        std::stringstream ranges(group.substr(2));
        std::string r;
        while (std::getline(ranges, r, ',')) {
            auto dash = r.find('-');
            // Without a dash, npos makes substr return the whole item, so "2" gives a = 2 and b =
            // 2, while "4-7" gives a = 4 and b = 7.
            int a = std::stoi(r.substr(0, dash));
            int b = dash == std::string::npos ? a : std::stoi(r.substr(dash + 1));
            for (int i = a; i <= b; ++i) out[i] = who;
        }
    }
    return out;
}

std::vector<TextBoxData> expectedBoxes(const Expected& e) {
    std::vector<TextBoxData> out;
    if (e.boxes == Boxes::None) return out;
    auto plates = parsePlates(e.plates);
    std::map<int, int> actions(e.actions.begin(), e.actions.end());
    auto has = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (int line = 0; line < e.lines; ++line) {
        // Tested first, so a line listed both as unboxed and as doubled would get no entry.
        if (has(e.unboxed, line)) continue;
        const std::string name = plates.count(line) ? plates[line] : std::string();
        // An entry without a name carries speaker id 0, and both speakers share id 1; the name
        // alone tells them apart.
        const int sp = name.empty() ? 0 : 1;
        out.push_back(TextBoxData{sp, line, line, name, actions.count(line) ? actions[line] : 0});
        // The copy follows the entry with the action and has action 0 itself. A lookup that stops
        // at the first match therefore still finds the action.
        if (has(e.doubled, line)) out.push_back(TextBoxData{sp, line, line, name, 0});
    }
    return out;
}

std::vector<std::pair<int, int>> every(int from, int to, int action) {
    std::vector<std::pair<int, int>> out;
    for (int i = from; i <= to; ++i) out.emplace_back(i, action);
    return out;
}

// Takes the first list by value and appends to that copy, so calls can be nested on temporaries,
// as the row for battle script 28 does.
template <typename T>
std::vector<T> join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Covers ids 0 to 18 without a gap. An end of 99 runs past the script's last line on purpose, and
// some thumbnail ranges do the same, such as 6 to 8 in script 9, which has six lines.
const std::vector<Expected>& storyTable() {
    // Built on the first call, from inside a running test, when kClear and the speaker names at
    // namespace scope have already been initialised.
    static const std::vector<Expected> t = {
        {0, 10, Boxes::PerLine, "S 0-9", {img("scenario_01", 3, 3), img("scenario_02", 4, 6)},
         {bg(C, 0, 2, 1.5f), bg(K, 3, 6, 1.5f), bg(C, 7, 99, 1.5f)}, {}, {}, {}},
        {1, 13, Boxes::PerLine, "S 5,8,12",
         {img("scenario_04", 2, 3), img("scenario_02", 4, 4), img("scenario_05", 10, 11)},
         {bg(C, 0, 1, 2.5f), bg(C, 2, 3, 1.5f), bg(W, 10, 11, 1.5f), bg(C, 11, 99, 2.5f)}, {}, {}, {}},
        {2, 5, Boxes::None, "", {}, kClear, {}, {}, {}},
        {3, 8, Boxes::None, "", {img("scenario_03", 1, 2), img("scenario_02", 3, 7)}, kClear, {}, {}, {}},
        {4, 7, Boxes::None, "", {img("scenario_07", 2, 2), img("scenario_08", 3, 4)}, kClear, {}, {}, {}},
        {5, 14, Boxes::PerLine, "S 2,5", {img("scenario_09", 1, 4), img("scenario_10", 9, 11)},
         {bg(C, 0, 0, 1.5f), bg(W, 9, 11, 1.5f), bg(C, 12, 99, 1.5f)}, {{1, Util::ACTION_01_DON}}, {1}, {}},
        {6, 6, Boxes::None, "", {img("scenario_11", 4, 5)}, kClear, {}, {}, {}},
        {7, 11, Boxes::None, "",
         {img("scenario_12", 4, 6), img("scenario_02", 7, 7), img("scenario_13", 8, 9)},
         {bg(C, 0, 3, 1.5f), bg(W, 4, 7, 1.5f), bg(K, 8, 9, 1.5f), bg(C, 10, 99, 1.5f)}, {}, {}, {}},
        {8, 10, Boxes::None, "", {img("scenario_14", 1, 6)}, kClear, {}, {}, {}},
        {9, 6, Boxes::PerLine, "", {img("scenario_15", 0, 3), img("scenario_16", 6, 8)}, kClear,
         {{0, Util::ACTION_01_DON}}, {}, {1, 2, 3, 4, 5}},
        {10, 14, Boxes::None, "", {img("scenario_17", 4, 5), img("scenario_18", 9, 13)},
         {bg(K, 0, 7, 1.5f), bg(C, 8, 99, 1.5f)}, {}, {}, {}},
        {11, 5, Boxes::None, "", {img("scenario_20", 1, 2)}, kClear, {}, {}, {}},
        {12, 47, Boxes::PerLine, "S 2,5,10-13,16-18,22,26-27; M 4,6-9,14-15,19,24-25", {img("scenario_28", 34, 99)},
         {bg(C, 0, 29, 1.5f), bg(K, 29, 99, 1.5f)},
         {{4, 11}, {5, 12}, {6, 13}, {7, 1}, {8, 1}, {9, 1}, {14, 4}, {15, 1}, {19, 4}, {24, 1}, {25, 1}, {26, 7},
          {27, 11}, {37, 14}},
         {0}, {1}},
        {13, 4, Boxes::PerLine, "S 2-3", {}, kClear, {}, {}, {}},
        {14, 4, Boxes::None, "", {}, {bg(C, 0, 99, 0.5f)}, {}, {}, {}},
        {15, 3, Boxes::None, "", {}, kClear, {}, {}, {}},
        {16, 5, Boxes::PerLine, "S 0", {img("scenario_21", 1, 2), img("scenario_17", 3, 99)}, kClear,
         {{1, Util::ACTION_01_DON}}, {1}, {}},
        {17, 3, Boxes::None, "", {img("item_94", 0, 1), img("", 0, 0)}, kClear, {}, {}, {}},
        {18, 3, Boxes::None, "", {}, kClear, {}, {}, {}},
    };
    return t;
}

// Covers ids 19 to 32 except 30, which has no script. The ids carry on from the story table, but
// these scripts come from GetButtle, not GetStory.
const std::vector<Expected>& battleTable() {
    static const std::vector<Expected> t = {
        {19, 13, Boxes::None, "",
         {img("scenario_22", 6, 7), img("scenario_23", 10, 11), img("scenario_24", 12, 12)},
         {bg(K, 0, 7, 1.5f), bg(C, 8, 99, 1.5f)}, {}, {}, {}},
        {20, 15, Boxes::PerLine, "S 0,4-7,11-12,14; M 2,8-10,13", {}, kClear, {{1, 12}, {2, 1}}, {}, {}},
        {21, 7, Boxes::PerLine, "S 0-2,6; M 3-5", {}, kClear, {{0, 1}}, {}, {}},
        {22, 9, Boxes::PerLine, "S 0-2,4-6,8; M 3,7", {}, kClear, {{0, 1}}, {}, {}},
        {23, 7, Boxes::PerLine, "S 0-3,6; M 4-5", {}, kClear, {{0, 1}}, {}, {}},
        {24, 9, Boxes::PerLine, "M 0,6,8; S 2-5,7", {}, kClear, {{0, 1}}, {}, {}},
        {25, 26, Boxes::PerLine, "S 2-6,9-16,19-22,25; M 7-8,18,23-24", {}, kClear,
         {{0, 3}, {7, 1}, {17, 3}, {23, 1}}, {}, {}},
        {26, 6, Boxes::PerLine, "S 0-2,5; M 3-4", {}, kClear, {{0, 1}, {3, 5}, {4, 2}}, {}, {}},
        {27, 17, Boxes::PerLine, "M 0,5,12,15-16; S 1-4,6-11,13-14", {}, kClear, {{0, 3}, {5, 5}, {12, 2}}, {}, {}},
        {28, 67, Boxes::PerLine,
         "S 0-2,4-5,10,12,33,42-46,53,59; M 3,6-9,11,13,15-26,28-32,34-41,48-52,62-63",
         {img("scenario_26", 54, 58)},
         {bg(C, 0, 99, 1.5f), bg(C, 0, 0, 1.5f, false), bg(C, 0, 0, 1.5f, false)},
         join(join(std::vector<std::pair<int, int>>{{0, 3}, {6, 5}, {11, 2}, {13, 5}}, every(15, 26, 4)),
              std::vector<std::pair<int, int>>{{47, 1}, {48, 11}, {53, 7}, {54, 6}}),
         {}, {}},
        {29, 4, Boxes::PerLine, "M 1-2; S 3", {}, kClear, {{0, 1}, {1, 4}}, {}, {}},
        {31, 6, Boxes::PerLine, "M 1-2; S 3", {}, kClear, {{0, 1}, {1, 4}}, {}, {}},
        {32, 5, Boxes::PerLine, "M 1; S 2", {}, kClear, {{0, 1}, {1, 4}}, {}, {}},
    };
    return t;
}

// Twenty plain scripts come from a map of id to line count, and five with a plate, thumbnail or
// background are added by hand, 25 in all. Most expect an empty background list, unlike the story
// scripts, which have at least one span each.
const std::vector<Expected>& popTable() {
    static const std::vector<Expected> t = [] {
        // id, lines for the pop scripts without plates, thumbnails or backgrounds.
        const std::map<int, int> plain = {{0, 2},  {2, 1},  {3, 1},  {5, 3},  {6, 3},  {7, 3},  {8, 2},
                                          {10, 1}, {11, 1}, {12, 1}, {13, 4}, {14, 3}, {15, 5}, {17, 6},
                                          {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}};
        std::vector<Expected> v;
        for (auto [id, n] : plain) v.push_back({id, n, Boxes::None, "", {}, {}, {}, {}, {}});
        v.push_back({1, 2, Boxes::PerLine, "S 0", {}, {}, {}, {}, {}});
        v.push_back({4, 3, Boxes::None, "", {img("scenario_06", 0, 3)}, {bg(C, 0, 99, 0.5f)}, {}, {}, {}});
        v.push_back({9, 2, Boxes::PerLine, "S 0", {}, {}, {}, {}, {}});
        v.push_back({16, 2, Boxes::PerLine, "S 0", {}, {}, {}, {}, {}});
        v.push_back({18, 3, Boxes::None, "", {img("scenario_19", 2, 2)}, {}, {}, {}, {}});
        // The special rows were appended after the plain ones. Sorting puts failures in id order;
        // the lookup itself goes by id and does not depend on it.
        std::sort(v.begin(), v.end(), [](const Expected& a, const Expected& b) { return a.id < b.id; });
        return v;
    }();
    return t;
}

// Most checks are EXPECTs, so one run shows all the differences in a script's fields. The ASSERT
// on the entry count leaves just this function, and the calling loop goes on with the next script.
void checkAgainst(const Expected& e, const StoryData& sd, bool isStory) {
    SCOPED_TRACE("script " + std::to_string(e.id));
    EXPECT_EQ(sd.id, e.id);
    EXPECT_EQ(sd.isStory, isStory);
    EXPECT_EQ(static_cast<int>(sd.txts.size()), e.lines);
    EXPECT_EQ(sd.thums, e.thumbs);
    EXPECT_EQ(sd.colors, e.backgrounds);
    // Entry by entry: a whole-list message would be cut off for long scripts.
    const auto boxes = expectedBoxes(e);
    // The loop below indexes both lists by the same i, so they must be equally long before it
    // starts.
    ASSERT_EQ(sd.txboxs.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(sd.txboxs[i], boxes[i]) << "box entry " << i;
}

TEST(StoryCatalogue, StoryScriptsMatchTheCatalogue) {
    // Guards the table itself: a deleted row would otherwise mean one script less is checked,
    // without a failure.
    ASSERT_EQ(storyTable().size(), 19u);
    // The unique_ptr returned by the builder is a temporary that lives until the whole call has
    // ended, so the reference passed to checkAgainst stays valid throughout.
    for (const auto& e : storyTable()) checkAgainst(e, *Util::GetStory(e.id), true);
}

TEST(StoryCatalogue, BattleScriptsMatchTheCatalogue) {
    ASSERT_EQ(battleTable().size(), 13u);
    // Battle scripts are expected to have isStory set as well; among the three builders, GetPop is
    // the one whose records have it false.
    for (const auto& e : battleTable()) checkAgainst(e, *Util::GetButtle(e.id), true);
}

TEST(StoryCatalogue, PopScriptsMatchTheCatalogue) {
    ASSERT_EQ(popTable().size(), 25u);
    for (const auto& e : popTable()) checkAgainst(e, *Util::GetPop(e.id), false);
}

TEST(StoryCatalogue, ShippedFilesLoadWithoutAnyReport) {
    using content::story::ScriptFamily;
    for (auto family : {ScriptFamily::Story, ScriptFamily::Battle, ScriptFamily::Pop}) {
        const auto path = content::story::scriptFilePath(family);
        SCOPED_TRACE(std::string(path));
        auto text = platform::assets::readText(path);
        // An ASSERT, because *text is dereferenced below and must hold a value.
        ASSERT_TRUE(text.has_value());
        // Cleared after the file has been read, so whatever is recorded from here on comes from
        // loading the catalogue.
        platform::log::clearRecorded();
        auto scripts = content::story::loadScriptCatalogue(*text, path, family);
        EXPECT_TRUE(platform::log::recorded().empty())
            << (platform::log::recorded().empty() ? "" : platform::log::recorded().front());
        // The same totals as the three tables, counted this time on the loader's own result
        // instead of through the builders.
        const std::size_t expected = family == ScriptFamily::Story ? 19 : family == ScriptFamily::Battle ? 13 : 25;
        EXPECT_EQ(scripts.size(), expected);
    }
}

// Builds the same script twice, empties the lists of one record and then builds it a third time.
// If records shared their lists with the catalogue, the third would come back emptied and differ
// from b.
TEST(StoryCatalogue, EveryCallBuildsANewIndependentRecord) {
    using Builder = std::unique_ptr<StoryData> (*)(int);
    const std::vector<std::pair<Builder, int>> cases = {
        {Util::GetStory, Util::STORY_ENDING}, {Util::GetButtle, Util::BUTTLE_08_OK}, {Util::GetPop, Util::POP_ZENMAI}};
    for (auto [builder, id] : cases) {
        SCOPED_TRACE(id);
        auto a = builder(id);
        auto b = builder(id);
        ASSERT_NE(a.get(), b.get());
        EXPECT_EQ(*a, *b);
        // With no lines to begin with, the clearing below would prove nothing.
        ASSERT_FALSE(a->txts.empty());
        a->txts.clear();
        a->txboxs.clear();
        a->thums.clear();
        EXPECT_EQ(*builder(id), *b);  // the catalogue itself is untouched
    }
}

// The ids lie just outside each builder's range, in the gap at 30, or belong to another builder:
// 19 is a battle script and 18 a story. The result is a record without contents, not a null
// pointer.
TEST(StoryCatalogue, IdsWithoutAScriptGiveEmptyScripts) {
    using Builder = std::unique_ptr<StoryData> (*)(int);
    struct Case {
        Builder builder;
        int id;
        bool isStory;
    };
    const std::vector<Case> cases = {
        {Util::GetStory, 19, true},  {Util::GetStory, -1, true},   {Util::GetStory, 100, true},
        {Util::GetButtle, 30, true}, {Util::GetButtle, 18, true},  {Util::GetButtle, 33, true},
        {Util::GetButtle, 0, true},  {Util::GetPop, 25, false},    {Util::GetPop, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto sd = c.builder(c.id);
        ASSERT_NE(sd, nullptr);
        // The id asked for is echoed and isStory still depends on the builder, so even an empty
        // record tells where it came from.
        EXPECT_EQ(sd->id, c.id);
        EXPECT_EQ(sd->isStory, c.isStory);
        EXPECT_TRUE(sd->txts.empty());
        EXPECT_TRUE(sd->thums.empty());
        EXPECT_TRUE(sd->colors.empty());
        EXPECT_TRUE(sd->txboxs.empty());
    }
}

// The story player's lookups: the first matching entry wins.
const TextBoxData* firstBoxFor(const StoryData& sd, int line) {
    // The pointer returned points into sd.txboxs, so it is valid while that record lives and its
    // list is unchanged.
    for (const auto& b : sd.txboxs)
        if (b.start_index == line) return &b;
    return nullptr;
}
int firstSpanFor(const std::vector<BgData>& spans, int line) {
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].start_index <= line && line <= spans[i].end_index) return static_cast<int>(i);
    return -1;
}

TEST(StoryCatalogue, CataloguedOdditiesBehaveAsThePlayerReadsThem) {
    // Stories 5 and 16: a doubled entry on line 1; the first, with the "don", applies.
    for (int id : {Util::STORY_ST04_02, Util::STORY_ST09_02}) {
        auto sd = Util::GetStory(id);
        auto onLine1 = std::count_if(sd->txboxs.begin(), sd->txboxs.end(),
                                     [](const TextBoxData& b) { return b.start_index == 1; });
        EXPECT_EQ(onLine1, 2) << id;
        // Stops the test before the next line dereferences the pointer.
        ASSERT_NE(firstBoxFor(*sd, 1), nullptr);
        EXPECT_EQ(firstBoxFor(*sd, 1)->action_id, Util::ACTION_01_DON) << id;
    }
    // The ending: line 0 has two narration entries, line 1 none.
    auto ending = Util::GetStory(Util::STORY_ENDING);
    ASSERT_GE(ending->txboxs.size(), 2u);
    EXPECT_EQ(ending->txboxs[0].start_index, 0);
    EXPECT_EQ(ending->txboxs[1].start_index, 0);
    EXPECT_EQ(ending->txboxs[1].name, "");
    EXPECT_EQ(firstBoxFor(*ending, 1), nullptr);
    // Line 29 lies in both background spans; the clear one, listed first, wins.
    EXPECT_EQ(firstSpanFor(ending->colors, 29), 0);
    EXPECT_EQ(firstSpanFor(ending->colors, 30), 1);

    // Story 17: the second thumbnail has no picture and lies inside the first.
    auto key = Util::GetStory(Util::STORY_ST09_03);
    ASSERT_EQ(key->thums.size(), 2u);
    EXPECT_EQ(key->thums[0].img_name, "item_94");
    EXPECT_EQ(key->thums[1].img_name, "");
    EXPECT_EQ(key->thums[1].start_index, 0);

    // Battle 28: the two extra entries never match; the 0–99 span covers every line.
    auto finale = Util::GetButtle(Util::BUTTLE_08_OK);
    for (int line = 0; line < static_cast<int>(finale->txts.size()); ++line)
        EXPECT_EQ(firstSpanFor(finale->colors, line), 0) << line;
}

// Gathers the 57 scripts: 19 stories, 13 battles and 25 pops. Id 30 is skipped because GetButtle
// returns an empty record for it. The ranges are written out, so a new script must be added here
// as well as to its table.
std::vector<std::unique_ptr<StoryData>> everyScript() {
    std::vector<std::unique_ptr<StoryData>> all;
    for (int id = 0; id <= 18; ++id) all.push_back(Util::GetStory(id));
    for (int id = 19; id <= 32; ++id)
        if (id != 30) all.push_back(Util::GetButtle(id));
    for (int id = 0; id <= 24; ++id) all.push_back(Util::GetPop(id));
    return all;
}

std::string label(const StoryData& sd) {
    // Battles have isStory set too, so the id separates them from stories. The family is part of
    // the label because pop ids start again at 0.
    return std::string(sd.isStory ? (sd.id >= 19 ? "battle " : "story ") : "pop ") + std::to_string(sd.id);
}

TEST(StoryCatalogue, SpansEndingAt99CoverEveryRemainingLine) {
    for (const auto& sd : everyScript()) {
        // The size is converted to int before 1 is subtracted, so an empty script would give -1
        // and not a huge unsigned number.
        const int last = static_cast<int>(sd->txts.size()) - 1;
        for (const auto& span : sd->colors) {
            if (span.end_index != 99) continue;
            for (int line = span.start_index; line <= last; ++line)
                EXPECT_GE(firstSpanFor(sd->colors, line), 0) << label(*sd) << " line " << line;
        }
        EXPECT_LT(last, 99) << label(*sd);  // 99 would stop meaning "the end"
    }
}

// Width of a row in full-width cells: ASCII counts half.
double cells(std::string_view s) {
    double w = 0;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 sequence. The text must already be valid,
        // since a stray continuation byte would be taken for a two-byte lead. "S＝◎" measures 0.5 +
        // 1 + 1 = 2.5 cells.
        std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        w += c < 0x80 ? 0.5 : 1.0;
        i += len;
    }
    return w;
}

// Keeps empty rows: "a\n" gives "a" and "", and an empty text gives one empty row. Each text thus
// has at least one row.
std::vector<std::string> splitRows(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        auto nl = text.find('\n', start);
        // For the last row nl is npos; npos - start is still larger than what is left, and substr
        // cuts it to the end of the text.
        rows.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return rows;
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // Recognises the lead byte by its top bits; 0 marks a byte that cannot start a character.
        // "あ" is E3 81 82: E3 shifted right by 4 is E, so the length is 3, and both following
        // bytes begin with the bits 10.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length check has to come before the loop, which reads up to s[i + len - 1].
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += len;
    }
    return true;
}

std::string lower(std::string s) {
    // The cast to unsigned char is required: bytes of Japanese text may be negative as char, and
    // std::tolower is undefined for negative values other than EOF.
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

TEST(StoryCatalogue, EveryLineFitsTheMessageBoxAndIsRealText) {
    // The box shows three rows of about twenty full-width characters.
    constexpr double kRowCells = 20;
    constexpr int kRows = 3;
    // Tighter than three full rows, which would hold 60 cells: a line of 20 + 20 + 20 passes the
    // row checks and still fails on its total.
    constexpr double kLineCells = 54;
    const std::vector<std::string> placeholders = {"todo", "fixme", "tbd", "lorem", "ipsum", "xxx", "hoge",
                                                   "テキスト", "ダミー", "仮文", "〇〇", "○○"};
    for (const auto& sd : everyScript()) {
        // Starts afresh for each script, so the same text may appear in two different scripts but
        // not twice in one.
        std::set<std::string> seen;
        for (std::size_t i = 0; i < sd->txts.size(); ++i) {
            const std::string& t = sd->txts[i];
            SCOPED_TRACE(label(*sd) + " line " + std::to_string(i) + ": " + t);
            // Has to pass before cells measures the text, because cells steps by lead bytes
            // without checking them.
            ASSERT_TRUE(validUtf8(t));
            EXPECT_FALSE(t.empty());
            EXPECT_EQ(t.find('\r'), std::string::npos);
            EXPECT_EQ(t.find("\n\n"), std::string::npos);
            EXPECT_NE(t.front(), '\n');
            EXPECT_NE(t.back(), '\n');
            int rows = 0;
            double total = 0;
            for (const auto& row : splitRows(t)) {
                const double w = cells(row);
                EXPECT_LE(w, kRowCells);
                total += w;
                // Rounds up to the number of rows after wrapping. Widths are multiples of 0.5, so
                // 20 gives 39.5 / 20, cut to 1, and 20.5 gives 40 / 20 = 2. An empty row still
                // takes up one.
                rows += std::max(1, static_cast<int>((w + kRowCells - 0.5) / kRowCells));
            }
            EXPECT_LE(rows, kRows);
            EXPECT_LE(total, kLineCells);
            for (const auto& p : placeholders) EXPECT_EQ(lower(t).find(p), std::string::npos) << p;
            EXPECT_TRUE(seen.insert(t).second) << "line repeated within the script";
        }
    }
}

TEST(StoryCatalogue, FixedWordingIsKeptVerbatim) {
    const std::vector<std::pair<int, std::string>> pops = {
        {Util::POP_ST04_03, "「逃げろ　あいつは異常」"},
        {Util::POP_ST04_04, "「◎△▽▽」"},
        {Util::POP_ST04_05, "「S＝◎」"},
        {Util::POP_ZENMAI, "ブリキのおもちゃにゼンマイを取り付けた。"},
        {Util::POP_ST10_01, "爆弾の解除に成功した！\n爆弾の下を調べると鍵が現れた。"},
    };
    for (const auto& [id, text] : pops) {
        auto sd = Util::GetPop(id);
        // These pops consist of a single line, and a line break inside the wording is part of that
        // line. Splitting the text in two would fail here.
        ASSERT_EQ(sd->txts.size(), 1u) << id;
        EXPECT_EQ(sd->txts[0], text) << id;
    }
}

// ---- malformed files ------------------------------------------------------

const char* kGoodPop = R"({"id": 0, "lines": [{"text": "ここには、もう何もないようだ。"}]})";

// A pop file with a good script 0, the script under test second, and
// scripts 2–24 so that nothing else is reported missing.
std::string file(const std::string& second) {
    // The script under test lands at index 1 of the list, which is why the expected reports point
    // to /scripts/1 whatever its id is.
    std::string out = std::string(R"({"scripts": [)") + kGoodPop + "," + second;
    for (int id = 2; id <= 24; ++id) out += R"(, {"id": )" + std::to_string(id) + R"(, "lines": [{"text": "う"}]})";
    return out + "]}";
}

// Matches part of a line, which lets a test give just the pointer and the start of a message.
bool logged(const std::string& fragment) {
    const auto& lines = platform::log::recorded();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// Compares whole lines, because "no script 2" is also the beginning of "no script 24" and a
// partial match could not tell them apart.
bool loggedExactly(const std::string& line) {
    const auto& lines = platform::log::recorded();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string allLogged() {
    std::string out;
    for (const auto& l : platform::log::recorded()) out += l + "\n";
    return out;
}

TEST(StoryCatalogue, AFaultyScriptIsReportedWithFileAndPointerAndLeftOut) {
    struct Case {
        const char* what;
        std::string script;  // the second script of the file
        std::string report;  // what the error line must contain
    };
    // Each script breaks one rule, and the report must point at the field concerned, or at the
    // line itself when the text is absent. Where an expected report stops at the colon, the rest
    // of the message may be reworded freely.
    const std::vector<Case> cases = {
        {"unknown speaker", R"({"id": 1, "lines": [{"speaker": "間宮", "text": "あ"}]})",
         "bad.json: /scripts/1/lines/0/speaker: unknown speaker"},
        {"misspelt field", R"({"id": 1, "lines": [{"speker": "間宮シンジ", "text": "あ"}]})",
         "bad.json: /scripts/1/lines/0/speker: unknown field"},
        {"plate in a boxless script",
         R"({"id": 1, "boxes": "none", "lines": [{"speaker": "間宮シンジ", "text": "あ"}]})",
         "bad.json: /scripts/1/lines/0/speaker: this script has no message boxes"},
        {"action on a line without a box", R"({"id": 1, "lines": [{"text": "あ", "box": false, "action": 10}]})",
         "bad.json: /scripts/1/lines/0/action:"},
        {"missing text", R"({"id": 1, "lines": [{"speaker": "森ユウキ"}]})",
         "bad.json: /scripts/1/lines/0: missing \"text\""},
        {"text not a string", R"({"id": 1, "lines": [{"text": 3}]})", "bad.json: /scripts/1/lines/0/text: expected a string"},
        {"no lines", R"({"id": 1, "lines": []})", "bad.json: /scripts/1/lines: a script needs at least one line"},
        {"unknown action", R"({"id": 1, "lines": [{"text": "あ", "action": 15}]})",
         "bad.json: /scripts/1/lines/0/action: no story action 15"},
        {"thumbnail past the last line",
         R"({"id": 1, "lines": [{"text": "あ"}], "thumbs": [{"picture": "scenario_01", "from": 0, "to": 1}]})",
         "bad.json: /scripts/1/thumbs/0/to: line 1 does not exist"},
        {"needless pastEnd mark",
         R"({"id": 1, "lines": [{"text": "あ"}, {"text": "い"}], "thumbs": [{"picture": "a", "from": 0, "to": 1, "pastEnd": true}]})",
         "bad.json: /scripts/1/thumbs/0/pastEnd:"},
        {"thumbnails out of order",
         R"({"id": 1, "lines": [{"text": "あ"}, {"text": "い"}], "thumbs": [{"picture": "a", "from": 1, "to": 1}, {"picture": "b", "from": 0, "to": 0}]})",
         "bad.json: /scripts/1/thumbs/1/from: thumbnails must be listed in line order"},
        {"span backwards",
         R"({"id": 1, "lines": [{"text": "あ"}, {"text": "い"}], "backgrounds": [{"color": "clear", "from": 1, "to": 0, "time": 1.5}]})",
         "bad.json: /scripts/1/backgrounds/0/to: ends before it starts"},
        {"unknown colour",
         R"({"id": 1, "lines": [{"text": "あ"}], "backgrounds": [{"color": "red", "from": 0, "to": 99, "time": 1.5}]})",
         "bad.json: /scripts/1/backgrounds/0/color: unknown colour"},
        {"zero time",
         R"({"id": 1, "lines": [{"text": "あ"}], "backgrounds": [{"color": "clear", "from": 0, "to": 99, "time": 0}]})",
         "bad.json: /scripts/1/backgrounds/0/time:"},
        {"id of another builder", R"({"id": 25, "lines": [{"text": "あ"}]})", "bad.json: /scripts/1/id: no script 25"},
        {"id twice", R"({"id": 0, "lines": [{"text": "い"}]})", "bad.json: /scripts/1/id: script 0 is defined twice"},
    };
    using content::story::ScriptFamily;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a report left by an earlier case could satisfy the check for this one.
        platform::log::clearRecorded();
        auto scripts = content::story::loadScriptCatalogue(file(c.script), "bad.json", ScriptFamily::Pop);
        EXPECT_TRUE(logged(c.report)) << allLogged();
        // The good script beside it still loads, unchanged; the faulty one is gone.
        ASSERT_EQ(scripts.count(0), 1u);
        // This matters most for the id used twice: the first definition, with this text, must
        // survive and not be replaced by the second.
        EXPECT_EQ(scripts.at(0).txts, std::vector<std::string>{"ここには、もう何もないようだ。"});
        EXPECT_EQ(scripts.count(1), 0u);
        // For the case with id 25: the script must not be stored under the id it claims either.
        EXPECT_EQ(scripts.count(25), 0u);
    }
}

TEST(StoryCatalogue, AFileThatCannotBeReadYieldsNoScripts) {
    // Here the fault lies above the single script, so nothing can be kept. For the syntax error
    // the expected text ends within the parser's own message, as its remainder belongs to the JSON
    // library.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"scripts": [)", "broken.json: (root): [json.exception.parse_error"},
        {"[]", "broken.json: (root): expected an object"},
        {"{}", "broken.json: (root): missing \"scripts\""},
        {R"({"scripts": {}})", "broken.json: /scripts: expected a list"},
    };
    for (const auto& [text, report] : cases) {
        SCOPED_TRACE(text);
        platform::log::clearRecorded();
        auto scripts =
            content::story::loadScriptCatalogue(text, "broken.json", content::story::ScriptFamily::Battle);
        EXPECT_TRUE(scripts.empty());
        EXPECT_TRUE(logged(report)) << allLogged();
    }
}

TEST(StoryCatalogue, MissingScriptsAreNamed) {
    platform::log::clearRecorded();
    // A well-formed file with scripts 0 and 1 alone. Both still load, and the gaps are reported
    // one by one, checked here at the first and last absent ids, 2 and 24.
    const std::string twoScripts =
        std::string(R"({"scripts": [)") + kGoodPop + R"(, {"id": 1, "lines": [{"text": "い"}]}]})";
    auto scripts = content::story::loadScriptCatalogue(twoScripts, "short.json", content::story::ScriptFamily::Pop);
    EXPECT_EQ(scripts.size(), 2u);
    EXPECT_TRUE(loggedExactly("short.json: /scripts: no script 2")) << allLogged();
    EXPECT_TRUE(loggedExactly("short.json: /scripts: no script 24")) << allLogged();
    EXPECT_FALSE(loggedExactly("short.json: /scripts: no script 1")) << allLogged();
    EXPECT_FALSE(loggedExactly("short.json: /scripts: no script 0")) << allLogged();
}

}  // namespace
