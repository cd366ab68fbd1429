#include "platform/text_layout.h"

#include <linebreak.h>

#include <mutex>
#include <optional>

namespace platform {
namespace {

struct Char {
    char32_t cp;
    std::size_t byte;  // first byte
    int unit;          // first UTF-16 unit
};

bool isCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one code point at s[i]; malformed input yields U+FFFD for one byte
// so that every byte is accounted for.
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t& len) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const std::size_t left = s.size() - i;
    const unsigned char b0 = b(0);
    len = 1;
    if (b0 < 0x80) return b0;
    if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2 && isCont(b(1))) {
        len = 2;
        return (char32_t(b0 & 0x1F) << 6) | (b(1) & 0x3F);
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && left >= 3 && isCont(b(1)) && isCont(b(2))) {
        const char32_t cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            len = 3;
            return cp;
        }
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4 && isCont(b(1)) && isCont(b(2)) && isCont(b(3))) {
        const char32_t cp = (char32_t(b0 & 0x07) << 18) | (char32_t(b(1) & 0x3F) << 12) |
                            (char32_t(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            len = 4;
            return cp;
        }
    }
    return 0xFFFD;
}

int unitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// The characters plus one sentinel entry holding the text's end offsets.
std::vector<Char> decode(std::string_view s) {
    std::vector<Char> out;
    out.reserve(s.size() + 1);
    std::size_t i = 0;
    int unit = 0;
    while (i < s.size()) {
        std::size_t len;
        const char32_t cp = decodeAt(s, i, len);
        out.push_back({cp, i, unit});
        unit += unitsOf(cp);
        i += len;
    }
    out.push_back({0, s.size(), unit});
    return out;
}

// Kinsoku: characters that may not begin a line.
bool noLineStart(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'」': case U'』': case U'）':
        case U'！': case U'？': case U'ー': case U'・': case U'：': case U'；': case U'～':
        case U'〜': case U'】': case U'〕': case U'］': case U'｝': case U'〉': case U'》':
        case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ':
        case U'ゅ': case U'ょ': case U'ゎ': case U'ゕ': case U'ゖ':
        case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ':
        case U'ュ': case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ':
            return true;
        default:
            return c >= 0x31F0 && c <= 0x31FF;  // small katakana for Ainu
    }
}

// Kinsoku: characters that may not end a line.
bool noLineEnd(char32_t c) {
    switch (c) {
        case U'「': case U'『': case U'（': case U'【': case U'〔': case U'［': case U'｛':
        case U'〈': case U'《':
            return true;
        default:
            return false;
    }
}

bool isNewline(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

void ensureLinebreakTables() {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
}

class Layout {
public:
    Layout(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& measure)
        : text_(text), maxWidth_(maxWidth), measure_(measure), chars_(decode(text)) {}

    std::vector<TextLine> run() {
        std::vector<TextLine> lines;
        const std::size_t n = count();
        if (n == 0) return lines;
        computeBreaks();

        std::vector<Placed> paragraph;
        std::size_t start = 0;
        while (start < n) {
            Piece piece = fillLine(start);
            paragraph.push_back({start, piece});
            if (piece.hard || piece.next == n) {
                balanceLastLine(paragraph);
                for (const Placed& p : paragraph) lines.push_back(makeLine(p.start, p.piece.contentEnd, p.piece.width));
                paragraph.clear();
            }
            if (piece.hard && piece.next == n) lines.push_back(makeLine(n, n, measure_(std::string_view())));
            start = piece.next;
        }
        return lines;
    }

private:
    enum Status : char { Must = LINEBREAK_MUSTBREAK, Allow = LINEBREAK_ALLOWBREAK, No = LINEBREAK_NOBREAK };

    struct Piece {
        std::size_t contentEnd;  // end of the drawn characters
        std::size_t next;        // start of the next line
        bool hard;               // ended by a newline
        float width;
    };

    struct Placed {
        std::size_t start;
        Piece piece;
    };

    // A paragraph whose last line holds fewer characters than this looks
    // like a stray; it takes characters from the line above instead.
    static constexpr std::size_t kShortestLastLine = 3;

    std::size_t count() const { return chars_.size() - 1; }

    std::size_t drawnChars(std::size_t from, std::size_t to) const { return to > from ? to - from : 0; }

    // Moves the break above a stranded last line back to an earlier break
    // opportunity that gives the last line enough characters and still fits;
    // kinsoku holds because only real opportunities are used. Of the few
    // latest such breaks, one that looks like the start of a word (kana or
    // punctuation before, kanji or katakana after) is taken first, so a
    // compound such as 家系 is not torn apart.
    void balanceLastLine(std::vector<Placed>& paragraph) const {
        if (paragraph.size() < 2) return;
        Placed& last = paragraph.back();
        Placed& above = paragraph[paragraph.size() - 2];
        if (drawnChars(last.start, last.piece.contentEnd) >= kShortestLastLine) return;
        std::size_t chosen = 0;
        for (std::size_t b = last.start - 1; b > above.start; --b) {
            if (breaks_[b - 1] != Allow) continue;
            if (contentEnd(above.start, b, false) == above.start) continue;
            if (!fits(widthOf(b, last.piece.contentEnd))) break;
            const std::size_t length = drawnChars(b, last.piece.contentEnd);
            if (length < kShortestLastLine) continue;
            if (!chosen) chosen = b;
            if (startsWord(b) || length >= kShortestLastLine + kWordSearch) {
                if (startsWord(b)) chosen = b;
                break;
            }
        }
        if (!chosen) return;
        const std::size_t aboveEnd = contentEnd(above.start, chosen, false);
        above.piece = Piece{aboveEnd, chosen, false, widthOf(above.start, aboveEnd)};
        last.start = chosen;
        last.piece.width = widthOf(chosen, last.piece.contentEnd);
    }

    // How many characters past the shortest last line a word start is looked for.
    static constexpr std::size_t kWordSearch = 3;

    static bool isKana(char32_t c) { return (c >= 0x3041 && c <= 0x309F); }
    static bool isWordCharacter(char32_t c) {
        return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x30A1 && c <= 0x30FA) || c == U'「' || c == U'『';
    }
    bool startsWord(std::size_t b) const {
        const char32_t before = chars_[b - 1].cp, after = chars_[b].cp;
        const bool pause = before == U'、' || before == U'。' || before == U'」' || isSpace(before);
        return pause || (isKana(before) && isWordCharacter(after));
    }

    void computeBreaks() {
        ensureLinebreakTables();
        const std::size_t n = count();
        std::vector<utf32_t> cps(n);
        for (std::size_t i = 0; i < n; ++i) cps[i] = static_cast<utf32_t>(chars_[i].cp);
        breaks_.assign(n, No);
        set_linebreaks_utf32(cps.data(), n, "ja", breaks_.data());
        // breaks_[i] is the opportunity after character i.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (breaks_[i] == Allow && (noLineStart(chars_[i + 1].cp) || noLineEnd(chars_[i].cp)))
                breaks_[i] = No;
        }
        breaks_[n - 1] = Must;
    }

    float widthOf(std::size_t from, std::size_t to) const {
        return measure_(text_.substr(chars_[from].byte, chars_[to].byte - chars_[from].byte));
    }

    bool fits(float w) const { return w <= maxWidth_; }

    // A line may end after character e-1: the drawn end after dropping the
    // newline (hard) or the spaces (soft) that the break leaves behind.
    std::size_t contentEnd(std::size_t start, std::size_t e, bool hard) const {
        if (hard) {
            --e;  // the newline itself
            if (chars_[e].cp == U'\n' && e > start && chars_[e - 1].cp == U'\r') --e;
            return e;
        }
        while (e > start && isSpace(chars_[e - 1].cp)) --e;
        return e;
    }

    Piece fillLine(std::size_t start) const {
        const std::size_t n = count();
        std::optional<Piece> best;
        for (std::size_t e = start + 1; e <= n; ++e) {
            const char status = breaks_[e - 1];
            if (status != Must && status != Allow) continue;
            const bool hard = status == Must && (e < n || isNewline(chars_[e - 1].cp));
            const std::size_t end = contentEnd(start, e, hard);
            const float w = widthOf(start, end);
            if (!fits(w)) {
                if (!best) return splitRun(start, e, end, hard);
                break;
            }
            best = Piece{end, e, hard, w};
            if (status == Must) break;
        }
        return *best;
    }

    // The first break opportunity already overflows: cut the run between
    // characters, preferring a cut that keeps kinsoku.
    Piece splitRun(std::size_t start, std::size_t e, std::size_t end, bool hard) const {
        if (end <= start + 1) return Piece{end, e, hard, widthOf(start, end)};
        std::size_t anyCut = 0, goodCut = 0;
        for (std::size_t k = start + 1; k < end; ++k) {
            if (!fits(widthOf(start, k))) break;
            anyCut = k;
            if (!noLineStart(chars_[k].cp) && !noLineEnd(chars_[k - 1].cp)) goodCut = k;
        }
        const std::size_t cut = goodCut ? goodCut : anyCut ? anyCut : start + 1;
        return Piece{cut, cut, false, widthOf(start, cut)};
    }

    TextLine makeLine(std::size_t from, std::size_t to, float width) const {
        return TextLine{chars_[from].byte, chars_[to].byte, chars_[from].unit, chars_[to].unit, width};
    }

    std::string_view text_;
    float maxWidth_;
    const std::function<float(std::string_view)>& measure_;
    std::vector<Char> chars_;
    std::vector<char> breaks_;
};

}  // namespace

std::vector<TextLine> layoutText(std::string_view utf8, float maxWidth,
                                 const std::function<float(std::string_view)>& measure) {
    return Layout(utf8, maxWidth, measure).run();
}

int utf16Length(std::string_view utf8) { return decode(utf8).back().unit; }

std::size_t byteOffsetForUnits(std::string_view utf8, int units) {
    std::size_t offset = 0;
    for (const Char& c : decode(utf8)) {
        if (c.unit > units) break;
        offset = c.byte;
    }
    return offset;
}

}  // namespace platform
