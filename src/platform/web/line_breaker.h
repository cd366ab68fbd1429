// Unicode line-break opportunities for builds without libunibreak (the
// browser build). It classifies characters with the same class table as the
// desktop's libunibreak and applies the line-breaking rules as a pair table
// over the last non-space class, so both builds find the same breaks.
#pragma once

#include <cstddef>

namespace platform::linebreak {

// What may follow character i (the same values as libunibreak's).
enum Opportunity : char { MustBreak = 0, AllowBreak = 1, NoBreak = 2 };

// Fills breaks[0..n) for the code points text[0..n); breaks[n-1] is always
// MustBreak. `language` "ja", "zh" or "ko" makes ambiguous-width characters
// ideographic, as East Asian text expects.
void findBreaks(const char32_t* text, std::size_t n, const char* language, char* breaks);

}  // namespace platform::linebreak
