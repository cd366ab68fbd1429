// The browser build breaks lines with its own breaker; the desktop with
// libunibreak. Both must find the same opportunities in every text the game
// ships, and for every pair of line-breaking classes with or without spaces.
#include "platform/web/line_breaker.h"

#include <gtest/gtest.h>
#include <linebreak.h>
#include <linebreakdef.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

std::u32string toUtf32(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string desktopBreaks(const std::u32string& text) {
    init_linebreak();
    std::vector<utf32_t> cps(text.begin(), text.end());
    std::string out(text.size(), '?');
    set_linebreaks_utf32(cps.data(), cps.size(), "ja", out.data());
    return out;
}

std::string webBreaks(const std::u32string& text) {
    std::string out(text.size(), '?');
    platform::linebreak::findBreaks(text.data(), text.size(), "ja", out.data());
    return out;
}

void collectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_structured())
        for (const auto& v : j) collectStrings(v, out);
}

// Every string in every JSON asset: story scripts, item and clue texts,
// hints, stage titles and the labels of every layout.
std::vector<std::string> shippedTexts() {
    std::vector<std::string> texts;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QUORRIN_SOURCE_ASSETS)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        collectStrings(nlohmann::json::parse(in), texts);
    }
    return texts;
}

std::string shown(const std::u32string& text, const std::string& breaks) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X%c ", unsigned(text[i]), "!|."[int(breaks[i])]);
        out += buf;
    }
    return out;
}

TEST(WebLineBreaks, EqualDesktopBreaksForEveryShippedText) {
    const auto texts = shippedTexts();
    std::size_t japanese = 0, multiLine = 0;
    for (const std::string& t : texts) {
        const std::u32string text = toUtf32(t);
        if (text.empty()) continue;
        for (char32_t c : text) if (c >= 0x3000) { ++japanese; break; }
        if (t.find('\n') != std::string::npos) ++multiLine;
        const std::string desktop = desktopBreaks(text), web = webBreaks(text);
        EXPECT_EQ(web, desktop) << t << "\nweb:     " << shown(text, web) << "\ndesktop: " << shown(text, desktop);
    }
    // The corpus really is the game's text, not a handful of stray strings.
    EXPECT_GT(japanese, 500u);
    EXPECT_GT(multiLine, 50u);
}

// One code point of every class libunibreak knows, and a space, a newline
// and a combining mark between them: any rule the two breakers disagree on
// shows in some pair or triple.
TEST(WebLineBreaks, EqualDesktopBreaksForEveryPairOfClasses) {
    std::map<int, char32_t> representative;
    for (const LineBreakProperties* p = lb_prop_default; p->prop != LBP_Undefined; ++p)
        if (p->prop != LBP_RI)  // this libunibreak stops the process on regional indicators
            representative.emplace(p->prop, p->start == 0 ? p->end : p->start);
    representative.emplace(-1, 0xE0000 - 1);  // unassigned: no class
    ASSERT_GE(representative.size(), 38u);
    std::vector<char32_t> chars;
    for (auto [cls, c] : representative) chars.push_back(c);
    const std::u32string gaps[] = {U"", U" ", U"  ", U"\u0301", U" \u0301", U"\n", U"\r\n", U"\r"};
    int compared = 0, failures = 0;
    for (char32_t a : chars)
        for (char32_t b : chars)
            for (const auto& gap : gaps)
                for (const std::u32string& text : {a + gap + b, std::u32string(1, a) + b + gap + a, gap + a + b}) {
                    ++compared;
                    const std::string desktop = desktopBreaks(text), web = webBreaks(text);
                    EXPECT_EQ(web, desktop) << shown(text, desktop);
                    if (web != desktop && ++failures > 20) FAIL() << "stopping after 20 differences";
                }
    EXPECT_GT(compared, 30000);
}

}  // namespace
