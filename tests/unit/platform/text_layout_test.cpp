#include "platform/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::layoutText;
using platform::TextLine;

// Every code point is one unit wide (malformed bytes too).
float perCodePoint(std::string_view s) {
    float w = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += 1;
    return w;
}

std::vector<std::string> lineTexts(std::string_view text, float width) {
    std::vector<std::string> out;
    for (const TextLine& l : layoutText(text, width, perCodePoint))
        out.emplace_back(text.substr(l.byteBegin, l.byteEnd - l.byteBegin));
    return out;
}

using Lines = std::vector<std::string>;

TEST(LayoutText, LatinBreaksAtSpacesNotInsideWords) {
    EXPECT_EQ(lineTexts("the quick brown fox", 10), (Lines{"the quick", "brown fox"}));
    EXPECT_EQ(lineTexts("aaa bbbbbbb", 8), (Lines{"aaa", "bbbbbbb"}));
    // The spaces at a soft break belong to no line and take no width.
    auto lines = layoutText("ab    cd", 3, perCodePoint);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].byteEnd, 2u);
    EXPECT_EQ(lines[0].width, 2.0f);
    EXPECT_EQ(lines[1].byteBegin, 6u);
    // Everything fits: one line.
    EXPECT_EQ(lineTexts("the quick brown fox", 100), (Lines{"the quick brown fox"}));
}

TEST(LayoutText, JapaneseFillsGreedilyAndKeepsLatinWordsWhole) {
    EXPECT_EQ(lineTexts("あいうえおかきくけこさ", 4), (Lines{"あいうえ", "おかきく", "けこさ"}));
    EXPECT_EQ(lineTexts("今日はQuorrinで遊ぶよ", 8), (Lines{"今日は", "Quorrinで", "遊ぶよ"}));
}

TEST(LayoutText, LastLineOfAParagraphTakesCharactersFromTheLineAbove) {
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        // One or two characters left over: the break above moves back.
        {"あいうえおかきくけこ", 4, {"あいうえ", "おかき", "くけこ"}},
        {"引き寄せられそうだ。", 8, {"引き寄せられそ", "うだ。"}},
        {"今日はQuorrinで遊ぶ", 8, {"今日は", "Quorrin", "で遊ぶ"}},
        // Kinsoku still holds: 。 and っ never start the moved line.
        {"あいうえおかきくっこ。", 5, {"あいうえお", "かき", "くっこ。"}},
        // Each paragraph of a multi-paragraph text on its own; a one-line
        // paragraph is never "stranded".
        {"あいうえお\nか", 4, {"あい", "うえお", "か"}},
        // Where the longer last line would not fit, the greedy fill stays.
        {"あいうえお", 2, {"あい", "うえ", "お"}},
        // Of the nearby breaks, the one before a word (kana, then kanji) wins:
        // 家系 stays whole rather than 家 / 系だ。.
        {"あいうえお医者の家系だ。", 10, {"あいうえお医者の", "家系だ。"}},
        // Words: the whole word moves down.
        {"aa bb cc d", 8, {"aa bb", "cc d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lineTexts(c.text, c.width), c.lines) << c.text;
}

TEST(LayoutText, NoLineStartsWithClosingPunctuationOrSmallKana) {
    // Without kinsoku "あいうえ" would fill the first line and X would start the
    // second; instead "え" is pushed down with it.
    const char* forbidden[] = {"、", "。", "，", "．", "」", "』", "）", "！", "？", "ー", "・", "：", "；", "～",
                               "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ",
                               "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ"};
    for (const char* x : forbidden) {
        const std::string text = std::string("あいうえ") + x + "かき";
        EXPECT_EQ(lineTexts(text, 4), (Lines{"あいう", std::string("え") + x + "かき"})) << x;
    }
}

TEST(LayoutText, NoLineEndsWithOpeningBracket) {
    for (const char* x : {"「", "『", "（"}) {
        const std::string text = std::string("あいう") + x + "えお";
        EXPECT_EQ(lineTexts(text, 4), (Lines{"あいう", std::string(x) + "えお"})) << x;
    }
    // Both rules at once: the bracket may not end line 1, "。" may not start line 2.
    EXPECT_EQ(lineTexts("あいう「え」。か", 5), (Lines{"あいう", "「え」。か"}));
}

TEST(LayoutText, NewlinesAlwaysBreak) {
    EXPECT_EQ(lineTexts("ab\ncd", 10), (Lines{"ab", "cd"}));
    EXPECT_EQ(lineTexts("ab\r\ncd", 10), (Lines{"ab", "cd"}));
    EXPECT_EQ(lineTexts("プレイデータを\n削除しました。", 20), (Lines{"プレイデータを", "削除しました。"}));
    EXPECT_EQ(lineTexts("ab\n", 10), (Lines{"ab", ""}));
    EXPECT_EQ(lineTexts("\n\nx", 10), (Lines{"", "", "x"}));
    // After a newline kinsoku does not apply: the line may start with "」".
    EXPECT_EQ(lineTexts("あ\n」い", 10), (Lines{"あ", "」い"}));
    // Spaces before a newline are the writer's and stay.
    EXPECT_EQ(lineTexts("a  \nb", 10), (Lines{"a  ", "b"}));
    EXPECT_TRUE(layoutText("", 10, perCodePoint).empty());
}

TEST(LayoutText, OverlongRunsAreSplitBetweenCharacters) {
    EXPECT_EQ(lineTexts("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
    EXPECT_EQ(lineTexts("x abcdefghij y", 4), (Lines{"x", "abcd", "efgh", "ij y"}));
    // The cut avoids leaving "「" at a line end when it can.
    EXPECT_EQ(lineTexts("abcd「efgh", 5), (Lines{"abcd", "「efgh"}));
    // A run of marks that can never start a line still gets split somewhere.
    EXPECT_EQ(lineTexts("あーーーーー", 4), (Lines{"あーーー", "ーー"}));
    // Narrower than one character: one character per line, never a loop.
    EXPECT_EQ(lineTexts("あい", 0.5f), (Lines{"あ", "い"}));
}

TEST(LayoutText, LinesCoverTheTextInOrderWithMatchingUnits) {
    const std::string texts[] = {
        "the quick brown fox jumps over the lazy dog",
        "「こんにちは」と言った。彼は、ゆっくりとドアを開けた……そこには誰もいない！？",
        "探偵😀の記録: item_01 と item_02 を組み合わせる。\n次へ",
        "supercalifragilisticexpialidocious 😀😀😀😀😀",
    };
    for (const auto& text : texts) {
        for (float width : {1.0f, 3.0f, 7.0f, 12.0f, 100.0f}) {
            SCOPED_TRACE(text + " @" + std::to_string(width));
            auto lines = layoutText(text, width, perCodePoint);
            ASSERT_FALSE(lines.empty());
            std::size_t prevEnd = 0;
            for (const auto& l : lines) {
                ASSERT_LE(prevEnd, l.byteBegin);
                ASSERT_LE(l.byteBegin, l.byteEnd);
                // Only spaces or a newline are left out between lines.
                for (std::size_t i = prevEnd; i < l.byteBegin; ++i) EXPECT_TRUE(text[i] == ' ' || text[i] == '\n');
                const std::string_view piece = std::string_view(text).substr(l.byteBegin, l.byteEnd - l.byteBegin);
                EXPECT_EQ(l.width, perCodePoint(piece));
                if (perCodePoint(piece) > 1) {
                    EXPECT_LE(l.width, width);
                }
                EXPECT_EQ(l.unitBegin, platform::utf16Length(std::string_view(text).substr(0, l.byteBegin)));
                EXPECT_EQ(l.unitEnd, platform::utf16Length(std::string_view(text).substr(0, l.byteEnd)));
                prevEnd = l.byteEnd;
            }
            EXPECT_EQ(lines.back().byteEnd, text.size());
        }
    }
}

TEST(LayoutText, UnitsCountSurrogatePairsTwice) {
    // Three emoji of four bytes and two units each, two to a line.
    auto lines = layoutText("😀😀😀", 2, perCodePoint);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].byteBegin, 0u);
    EXPECT_EQ(lines[0].byteEnd, 8u);
    EXPECT_EQ(lines[0].unitEnd, 4);
    EXPECT_EQ(lines[1].unitBegin, 4);
    EXPECT_EQ(lines[1].unitEnd, 6);
}

TEST(Utf16, LengthAndPrefixOffsets) {
    const std::string text = "a😀あ";  // 1 + 4 + 3 bytes; 1 + 2 + 1 units
    EXPECT_EQ(platform::utf16Length(text), 4);
    EXPECT_EQ(platform::utf16Length(""), 0);
    EXPECT_EQ(platform::utf16Length("プレイデータ"), 6);

    const std::pair<int, std::size_t> prefixes[] = {
        {-1, 0}, {0, 0}, {1, 1}, {2, 1} /* inside the pair: not split */, {3, 5}, {4, 8}, {99, 8},
    };
    for (auto [units, bytes] : prefixes) EXPECT_EQ(platform::byteOffsetForUnits(text, units), bytes) << units;
}

TEST(Utf16, MalformedBytesCountOneEachAndNeverBreakLayout) {
    const std::string bad = "a\xff\xe3\x81z\xed\xa0\x80";  // stray byte, cut-off kana, encoded surrogate
    EXPECT_EQ(platform::utf16Length(bad), 8);
    EXPECT_EQ(platform::byteOffsetForUnits(bad, 3), 3u);
    auto lines = layoutText(bad, 3, perCodePoint);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().byteBegin, 0u);
    EXPECT_EQ(lines.back().byteEnd, bad.size());
}

}  // namespace
