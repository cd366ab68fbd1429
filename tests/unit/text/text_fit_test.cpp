// Every text the game ships, laid out with the real font in the box it is
// shown in: no paragraph ends on a stray line of one or two characters, no
// line starts with closing punctuation, nothing overflows its label, and the
// text keeps 40 units from the edge of the picture it sits on.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/geometry.h"
#include "platform/node.h"
#include "platform/text_layout.h"

namespace {

using nlohmann::json;
using platform::Rect;

// Layout JSON is read into a tree of Items with includes and overrides already merged, and walk()
// resolves that tree on a 1080 by 1920 canvas into labels paired with the picture behind them.
// problemsOf() then wraps a text with the real font and returns a message for each rule it breaks.
// The test does this first for texts written in the layouts, keeping the labels it meets, and then
// for catalogue texts, which find their label by a key of file, space and node name. The layouts
// must therefore be walked before the catalogue is checked.
constexpr float kMargin = 40;
// Counted in code points, not bytes: a wrapped paragraph ending on two characters fails, one
// ending on three passes.
constexpr int kShortestLastLine = 3;

class Fonts {
public:
    Fonts() {
        if (TTF_WasInit() == 0) TTF_Init();
        path_ = platform::assets::find("fonts/ipaexg.ttf").value_or("").string();
    }
    ~Fonts() {
        for (auto& [px, f] : fonts_) TTF_CloseFont(f);
    }
    TTF_Font* at(int px) {
        // A size is opened once and then served from the map. A failed open is stored as null too,
        // so asking again gives null again and problemsOf reports the missing font.
        if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
        return fonts_[px] = TTF_OpenFont(path_.c_str(), px);
    }

private:
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
};

// Decodes UTF-8 so that characters can be counted and compared whole; the input is expected to be
// valid, as malformed bytes are not reported.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = s[i];
        // The lead byte gives the sequence length, and the mask below keeps its payload bits. For
        // あ (E3 81 82) the length is 3, the mask 0x0F leaves 3, and two rounds of six bits give
        // 0xC1 and then 0x3042.
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
        // The bound on i + k stops a sequence cut off at the end of the view from being read past
        // it.
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Besides closing marks the set holds small kana and the long vowel mark, which Japanese
// typesetting also keeps off the start of a line.
bool closesSomething(char32_t c) {
    static const std::u32string closing = U"、。，．」』）！？ー・：；〕】］｝〉》ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    return closing.find(c) != std::u32string::npos;
}

// Everything problemsOf needs to place a text without the layout tree, so a label found once can
// be reused for many catalogue texts.
struct Shown {
    std::string where;  // layout and node, for messages
    Rect label;         // the label's rect on the canvas
    Rect box;           // the picture it sits on (or the canvas)
    int size;
    float spacing;
    platform::HAlign align;
    platform::VAlign valign;
    bool scrolled;  // inside a scroll view: its height is the content's
};

// The problems of one text in one place; empty when it reads well.
std::vector<std::string> problemsOf(const std::string& text, const Shown& at, Fonts& fonts) {
    std::vector<std::string> out;
    TTF_Font* font = fonts.at(at.size);
    if (!font) return {"font missing"};
    auto measure = [font](std::string_view s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    const auto lines = platform::layoutText(text, at.label.w, measure);
    const float lineH = at.size * at.spacing;
    // Line height separates the lines, but the last one counts 1.15 times the font size whatever
    // the spacing. Two lines at size 36 and spacing 1.5 give 54 + 41.4 = 95.4.
    const float total = lines.empty() ? 0 : lineH * (lines.size() - 1) + at.size * 1.15f;
    float top = at.label.y;
    // A 95.4 high text in a label at y 100 with height 200 starts at 100 + 52.3 = 152.3. A text
    // taller than its label gets a top above it, which the box check further down then sees.
    if (at.valign == platform::VAlign::Middle) top = at.label.y + (at.label.h - total) / 2;
    if (at.valign == platform::VAlign::Bottom) top = at.label.y + at.label.h - total;
    const auto say = [&](const std::string& what, std::string_view line) {
        out.push_back(at.where + ": " + what + " in 「" + std::string(line) + "」 of 「" + text + "」");
    };
    std::size_t paragraphLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        const std::string_view line = std::string_view(text).substr(l.byteBegin, l.byteEnd - l.byteBegin);
        const auto cps = codePoints(line);
        // Lines wrapped within a paragraph follow on byte for byte, so a gap before the next line,
        // such as a skipped newline, is taken as a paragraph break.
        const bool endsParagraph = i + 1 == lines.size() || lines[i + 1].byteBegin != l.byteEnd;
        ++paragraphLines;
        if (!cps.empty() && closesSomething(cps.front())) say("line starts with closing punctuation", line);
        // A paragraph that fits on one line is exempt, so a two-character button label is not
        // called stranded.
        if (endsParagraph && paragraphLines > 1 && static_cast<int>(cps.size()) < kShortestLastLine)
            say("stranded last line", line);
        if (endsParagraph) paragraphLines = 0;
        // The half unit here and in the margin checks forgives rounding in the float arithmetic: a
        // label 200 wide accepts a line of 200.5.
        if (l.width > at.label.w + 0.5f) say("line wider than its label", line);
        float x = at.label.x;
        // Uses this line's own width, so lines of one text may start at different x. A 300 wide
        // line in a 400 wide label at x 100 starts at 150.
        if (at.align == platform::HAlign::Center) x = at.label.x + (at.label.w - l.width) / 2;
        if (at.align == platform::HAlign::Right) x = at.label.x + at.label.w - l.width;
        // In a box from 0 to 1080 the line has to lie between 39.5 and 1040.5.
        if (x < at.box.x + kMargin - 0.5f || x + l.width > at.box.x + at.box.w - kMargin + 0.5f)
            say("closer than 40 to the side of its box", line);
    }
    // A paragraph also keeps its distance from the box's top and bottom; a
    // one-line label (a button, a plate) is centred in a box of its own.
    if (lines.size() > 1 && !at.scrolled && (top < at.box.y + kMargin - 0.5f || top + total > at.box.y + at.box.h - kMargin + 0.5f))
        say("text from y " + std::to_string(int(top)) + " to " + std::to_string(int(top + total)) +
                " closer than 40 to the top or bottom of its box (" + std::to_string(int(at.box.y)) + " to " +
                std::to_string(int(at.box.y + at.box.h)) + ")", text);
    return out;
}

// What the text check needs of a layout node: its rect, picture and label.
// Read straight from the layout files (includes and their overrides too), so
// no component runs.
struct Item {
    std::string name;
    platform::RectTransform rect = platform::RectTransform::stretch();
    std::string picture;
    std::optional<json> text;
    bool scrolls = false;
    std::vector<Item> children;
};

json readLayout(const std::string& rel) {
    std::ifstream in(std::filesystem::path(QUORRIN_SOURCE_ASSETS) / "layouts" / (rel + ".json"));
    // A file that cannot be opened reads as empty input, on which parse throws, so a wrong name
    // fails the test instead of passing as an empty layout.
    return json::parse(in);
}

// Changes only what the given keys mention, so the same function serves a node's own keys, keys
// laid over an included root and overrides. The order matters: frame, anchors and anchor set up
// the rect, then pivot, pos and size adjust it.
void applyKeys(Item& it, const json& j) {
    // The key must exist, since indexing a const json does not check; callers test contains()
    // first.
    auto nums = [&](const char* k) { return j[k].get<std::vector<float>>(); };
    bool set = false;
    if (j.contains("name")) it.name = j["name"];
    if (j.contains("frame")) {
        auto f = nums("frame");
        it.rect = platform::RectTransform::frame(f[0], f[1], f[2], f[3]);
        set = true;
    }
    if (j.contains("anchors")) {
        auto a = nums("anchors");
        auto o = j.contains("offsets") ? nums("offsets") : std::vector<float>(4, 0.0f);
        it.rect = platform::RectTransform::stretch(o[0], o[1], o[2], o[3]);
        it.rect.anchorMin = {a[0], a[1]};
        it.rect.anchorMax = {a[2], a[3]};
        set = true;
    }
    if (j.contains("anchor")) {
        auto a = nums("anchor");
        // With no frame or anchors in the same keys, a lone anchor starts from a default rect. The
        // flag is local to the call, so an override with just an anchor also drops the rect that
        // came from the include.
        if (!set) it.rect = platform::RectTransform{};
        it.rect.anchorMin = it.rect.anchorMax = {a[0], a[1]};
        it.rect.pivot = {0.5f, 0.5f};
    }
    // Has to follow the anchor step, which sets the pivot to the centre and would overwrite an
    // explicit one.
    if (j.contains("pivot")) { auto p = nums("pivot"); it.rect.pivot = {p[0], p[1]}; }
    if (j.contains("pos")) { auto p = nums("pos"); it.rect.anchoredPosition = {p[0], p[1]}; }
    if (j.contains("size")) { auto p = nums("size"); it.rect.sizeDelta = {p[0], p[1]}; }
    if (j.contains("image")) it.picture = j["image"].is_string() ? j["image"].get<std::string>() : j["image"].value("picture", "");
    // A plain colour box is a panel of its own.
    if (j.contains("color") && !j.contains("image") && !j.contains("text")) it.picture = j["color"];
    if (j.contains("text")) it.text = j["text"];
    if (j.contains("scroll")) it.scrolls = true;
}

// Follows a path like "a/b" through child names and returns null once a part has no match. An
// empty path gives the starting node, and among siblings sharing a name the last one wins. The
// pointer leads into the children vectors, so use it before they change.
Item* findPath(Item& it, std::string_view path) {
    Item* at = &it;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        Item* next = nullptr;
        for (auto& c : at->children)
            if (c.name == head) next = &c;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

Item readItem(const json& j) {
    Item it;
    // The included root is the starting value, and the steps below lay this node's keys, then its
    // overrides, over it. Children are appended last, so overrides reach included nodes but not
    // the children listed here.
    if (j.contains("include")) it = readItem(readLayout(j["include"])["root"]);
    applyKeys(it, j);
    if (j.contains("override"))
        for (const auto& [path, keys] : j["override"].items())
            if (Item* target = findPath(it, path)) applyKeys(*target, keys);
    if (j.contains("children"))
        for (const auto& c : j["children"]) it.children.push_back(readItem(c));
    return it;
}

platform::HAlign hAlignOf(const json& t) {
    const std::string a = t.is_object() ? t.value("align", "left") : "left";
    return a == "center" ? platform::HAlign::Center : a == "right" ? platform::HAlign::Right : platform::HAlign::Left;
}

platform::VAlign vAlignOf(const json& t) {
    const std::string a = t.is_object() ? t.value("valign", "top") : "top";
    return a == "middle" ? platform::VAlign::Middle : a == "bottom" ? platform::VAlign::Bottom : platform::VAlign::Top;
}

// byName also holds labels whose own text is empty, since those are the ones catalogue texts may
// fill; texts holds just the pairs with something to check.
struct Built {
    std::map<std::string, Shown> byName;  // first label of each name
    std::vector<std::pair<Shown, std::string>> texts;
};

// Walks a layout, giving each label the topmost picture behind it that
// holds its centre: its own, an ancestor's or one drawn before it beside one
// of them (what sits inside a hidden sibling view is not behind it).
Built walk(const Item& root, const std::string& file) {
    Built b;
    const Rect canvas{0, 0, 1080, 1920};
    // A picture over the whole canvas (a close-up) hides what was drawn before.
    const auto addPicture = [&](std::vector<Rect>& behind, const Rect& r) {
        if (r.x <= canvas.x && r.y <= canvas.y && r.x + r.w >= canvas.w && r.y + r.h >= canvas.h) behind.clear();
        behind.push_back(r);
    };
    // behind is passed by value, so pictures added inside one subtree do not leak to its siblings.
    // The std::function lets the lambda call itself.
    std::function<void(const Item&, const Rect&, std::vector<Rect>, bool)> visit =
        [&](const Item& n, const Rect& parent, std::vector<Rect> behind, bool scrolled) {
        const Rect r = n.rect.resolve(parent);
        // Added before the text is looked at, so a label with its own picture is measured against
        // that picture.
        if (!n.picture.empty()) addPicture(behind, r);
        if (n.text) {
            const json& t = *n.text;
            const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
            Rect box = canvas;
            // The list is in drawing order and the loop does not stop early, so the last picture
            // holding the centre wins; with none, the canvas stays.
            for (const Rect& pr : behind)
                if (cx > pr.x && cx < pr.x + pr.w && cy > pr.y && cy < pr.y + pr.h) box = pr;
            const int size = t.is_object() ? t.value("size", 36) : 36;
            const float spacing = t.is_object() ? t.value("spacing", 1.0f) : 1.0f;
            Shown s{file + " " + n.name, r, box, size, spacing, hAlignOf(t), vAlignOf(t), scrolled};
            // emplace keeps the first label when a name repeats within the file.
            b.byName.emplace(n.name, s);
            const std::string value = t.is_string() ? t.get<std::string>() : t.value("value", "");
            if (!value.empty()) b.texts.push_back({s, value});
        }
        for (const auto& c : n.children) {
            // The flag reaches the descendants of a scroll node, not the node itself, and exempts
            // their texts from the top and bottom check.
            visit(c, r, behind, scrolled || n.scrolls);
            // Done after the visit because a child's picture lies behind the siblings that follow
            // it, not behind those before it.
            if (!c.picture.empty()) addPicture(behind, c.rect.resolve(r));
        }
    };
    visit(root, canvas, {}, false);
    return b;
}

std::vector<std::string> layoutFiles() {
    std::vector<std::string> out;
    const auto root = std::filesystem::path(QUORRIN_SOURCE_ASSETS) / "layouts";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json" || e.path().filename() == "tags.json") continue;
        // Gives names such as "stage/hint", the form readLayout takes and the first half of the
        // label keys.
        auto rel = std::filesystem::relative(e.path(), root).replace_extension().generic_string();
        out.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting keeps the failure messages in the same order
    // from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

json readContent(const std::string& rel) {
    std::ifstream in(std::filesystem::path(QUORRIN_SOURCE_ASSETS) / "content" / rel);
    return json::parse(in);
}

// Catalogue texts by the label that shows them.
std::map<std::string, std::vector<std::string>> catalogueTexts() {
    // Each key must equal a layout name, a space and a node name, exactly as the test builds them;
    // renaming a node in a layout means changing it here too.
    std::map<std::string, std::vector<std::string>> out;
    for (const char* f : {"scripts/story.json", "scripts/pop.json", "scripts/battle.json"}) {
        const json scripts = readContent(f);
        for (const auto& s : scripts["scripts"])
            for (const auto& l : s["lines"])
                if (l.contains("text")) out["story/story_view TextBox_text"].push_back(l["text"]);
    }
    const json items = readContent("items/items.json");
    for (const char* group : {"shared", "items"})
        for (const auto& [k, v] : items[group].items())
            if (v.is_string()) {
                // The same text appears in two labels of different shape or place, so it is
                // checked in both.
                out["inventory/ItemBar itemPopupTxt"].push_back(v);
                out["inventory/Item itemZoom_Text"].push_back(v);
            }
    const json hints = readContent("items/hints.json");
    for (const auto& [stage, list] : hints["stages"].items())
        for (const auto& h : list) out["stage/hint detail_desc"].push_back(h);
    const json clues = readContent("items/clues.json");
    for (const auto& c : clues["clues"]) {
        std::string body;
        for (const auto& line : c["body"]) {
            // The newline goes between lines only, so "a" and "b" become "a\nb" with no empty
            // paragraph at the end.
            if (!body.empty()) body += '\n';
            body += line.get<std::string>();
        }
        out["inventory/Item itemZoom02_Text2"].push_back(body);
    }
    const json titles = readContent("items/stage_titles.json");
    for (const auto& t : titles["titles"]) out["stage/play_mode Title"].push_back(t);
    return out;
}

TEST(ShippedText, EveryTextFitsItsBoxWithoutStrandedLinesOrClosingPunctuationFirst) {
    Fonts fonts;
    std::map<std::string, Shown> labels;
    // Problems are gathered and reported at the end, so one run lists them all.
    std::vector<std::string> problems;
    int checked = 0;
    for (const std::string& file : layoutFiles()) {
        const json layout = readLayout(file);
        Built b = walk(readItem(layout["root"]), file);
        for (auto& [name, s] : b.byName) labels.emplace(file + " " + name, s);
        for (auto& [s, text] : b.texts) {
            auto p = problemsOf(text, s, fonts);
            problems.insert(problems.end(), p.begin(), p.end());
            ++checked;
        }
    }
    for (const auto& [label, texts] : catalogueTexts()) {
        auto it = labels.find(label);
        // Stops the test before the end iterator is dereferenced, and names the key that no longer
        // matches a layout.
        ASSERT_NE(it, labels.end()) << "no label " << label;
        for (const auto& text : texts) {
            auto p = problemsOf(text, it->second, fonts);
            problems.insert(problems.end(), p.begin(), p.end());
            ++checked;
        }
    }
    // Guards against passing because little or nothing was read: at least 501 texts must have been
    // checked.
    EXPECT_GT(checked, 500);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
