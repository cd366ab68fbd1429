#include "platform/web/line_breaker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace platform::linebreak {
namespace {

enum class LineClass : std::uint8_t {
    OP, CL, CP, QU, GL, NS, EX, SY, IS, PR, PO, NU, AL, HL, ID, IN, HY, BA, BB, B2, ZW, CM, WJ, H2, H3, JL, JV, JT,
    RI, AI, BK, CB, CJ, CR, LF, NL, SA, SG, SP, XX
};
using enum LineClass;

struct Range {
    char32_t first, last;
    LineClass cls;
};

constexpr Range kClasses[] = {
#include "platform/web/line_break_classes.inc"
};

LineClass classOf(char32_t c) {
    const Range* end = std::end(kClasses);
    const Range* r = std::upper_bound(std::begin(kClasses), end, c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    if (r == std::begin(kClasses)) return XX;
    --r;
    return c <= r->last ? r->cls : XX;
}

// Classes the pair table does not know, resolved for ordinary (not strict)
// breaking: conditional Japanese starters behave as ideographs.
LineClass resolve(LineClass c, bool eastAsian) {
    switch (c) {
        case AI: return eastAsian ? ID : AL;
        case CJ: return ID;
        case SA: case SG: case XX: return AL;
        default: return c;
    }
}

template <class... C>
bool in(LineClass c, C... set) {
    return ((c == set) || ...);
}

enum class Pair {
    Direct,           // a break is allowed between them
    Indirect,         // only when spaces come between
    Prohibited,       // never, spaces or not
    Attached          // a combining mark after an opening: it stays an opening
};

bool prohibitedAcrossSpaces(LineClass b, LineClass a) {
    if (b == ZW) return a == ZW;
    if (in(a, CL, CP, EX, IS, SY, WJ, ZW)) return true;
    return b == OP || (b == QU && a == OP) || (in(b, CL, CP) && a == NS) || (b == B2 && a == B2);
}

bool joinedWhenAdjacent(LineClass b, LineClass a) {
    return in(b, WJ, GL) || (a == GL && !in(b, BA, HY)) || in(QU, a, b) || in(a, BA, HY, NS) || b == BB ||
           (a == IN && in(b, AL, HL, ID, IN, NU)) ||
           (b == ID && a == PO) || (in(b, AL, HL) && a == NU) || (b == NU && in(a, AL, HL)) ||
           (b == PR && in(a, ID, AL, HL)) || (b == PO && in(a, AL, HL)) ||
           (in(b, CL, CP, NU) && in(a, PO, PR)) || (in(b, PO, PR) && in(a, OP, NU)) ||
           (in(b, HY, IS, NU, SY) && a == NU) ||
           (b == JL && in(a, JL, JV, H2, H3)) || (in(b, JV, H2) && in(a, JV, JT)) || (in(b, JT, H3) && a == JT) ||
           (in(b, JL, JV, JT, H2, H3) && in(a, IN, PO)) || (b == PR && in(a, JL, JV, JT, H2, H3)) ||
           (in(b, AL, HL) && in(a, AL, HL)) || (b == IS && in(a, AL, HL)) ||
           (in(b, AL, HL, NU) && a == OP) || (b == CP && in(a, AL, HL, NU)) || (b == RI && a == RI);
}

// `b` is the class before (spaces skipped), `a` the class after.
Pair pairOf(LineClass b, LineClass a) {
    if (b == CM) b = AL;  // a mark with nothing to attach to stands as a letter
    // A mark never starts a line of its own; it then counts as a letter.
    if (a == CM) return b == OP ? Pair::Attached : b == ZW ? Pair::Direct : Pair::Indirect;
    if (prohibitedAcrossSpaces(b, a)) return Pair::Prohibited;
    if (b == ZW) return Pair::Direct;
    return joinedWhenAdjacent(b, a) ? Pair::Indirect : Pair::Direct;
}

// The class a line starts from: a leading space never offers a break.
LineClass atLineStart(LineClass c) {
    switch (c) {
        case LF: case NL: return BK;
        case CB: return BA;
        case SP: return WJ;
        default: return c;
    }
}

}  // namespace

void findBreaks(const char32_t* text, std::size_t n, const char* language, char* breaks) {
    if (n == 0) return;
    const bool eastAsian = language && (std::strncmp(language, "ja", 2) == 0 || std::strncmp(language, "zh", 2) == 0 ||
                                        std::strncmp(language, "ko", 2) == 0);
    LineClass before = atLineStart(resolve(classOf(text[0]), eastAsian));
    LineClass previous = XX;  // the raw class of text[i-1]; nothing before the text
    for (std::size_t i = 1; i < n; ++i) {
        char& here = breaks[i - 1];  // between text[i-1] and text[i]
        const LineClass raw = classOf(text[i]);
        const bool afterSpace = previous == SP;
        previous = raw;
        if (before == BK || (before == CR && raw != LF)) {
            here = MustBreak;
            before = atLineStart(resolve(raw, eastAsian));
            continue;
        }
        switch (raw) {
            case SP: here = NoBreak; continue;
            case BK: case LF: case NL: here = NoBreak; before = BK; continue;
            case CR: here = NoBreak; before = CR; continue;
            case CB: here = AllowBreak; before = BA; continue;
            default: break;
        }
        const LineClass after = resolve(raw, eastAsian);
        switch (pairOf(before, after)) {
            case Pair::Direct: here = AllowBreak; break;
            case Pair::Indirect: here = afterSpace ? AllowBreak : NoBreak; break;
            case Pair::Prohibited: here = NoBreak; break;
            case Pair::Attached:
                here = NoBreak;
                if (!afterSpace) continue;
                break;
        }
        before = after;
    }
    breaks[n - 1] = MustBreak;
}

}  // namespace platform::linebreak
