// Line breaking for labels and the story typewriter.
//
// The whole text is laid out once, so revealing it character by character
// never moves a character that is already shown to another line. Breaks
// follow the Unicode line-breaking rules with Japanese kinsoku on top: no
// line starts with closing punctuation, a prolonged sound mark or a small
// kana, and none ends with an opening bracket.
//
// Positions are given both as UTF-8 byte offsets (for drawing) and as UTF-16
// code units (how the story scripts count revealed characters).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

struct TextLine {
    // Byte range in the text, without the "\n" that ends the line and
    // without the spaces at a soft break.
    std::size_t byteBegin, byteEnd;
    // The same range in UTF-16 code units from the start of the whole text.
    int unitBegin, unitEnd;
    // measure() of the line's text.
    float width;
};

// Greedy fill: each line takes as much as fits in maxWidth. "\n" always ends
// a line (a trailing one leaves an empty last line); a word wider than
// maxWidth is split between characters. A paragraph's last line never holds
// just one or two characters where the line above can give it more (the
// break moves back to an earlier opportunity, kinsoku kept). Empty text has no lines. measure
// gives the drawn width of a piece of the text and must not shrink when the
// piece grows.
std::vector<TextLine> layoutText(std::string_view utf8, float maxWidth,
                                 const std::function<float(std::string_view)>& measure);

// Length in UTF-16 code units (a character outside the BMP counts 2; each
// byte of malformed UTF-8 counts 1).
int utf16Length(std::string_view utf8);

// Byte length of the longest prefix that is at most `units` UTF-16 code
// units long; never splits a character.
std::size_t byteOffsetForUnits(std::string_view utf8, int units);

}  // namespace platform
