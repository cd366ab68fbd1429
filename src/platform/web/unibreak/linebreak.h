// libunibreak's interface for builds that lack the library (the browser
// build puts this folder on its include path): the calls text layout makes,
// answered by platform::linebreak with the same class table.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/web/line_breaker.h"

#define LINEBREAK_MUSTBREAK 0
#define LINEBREAK_ALLOWBREAK 1
#define LINEBREAK_NOBREAK 2

using utf32_t = char32_t;
static_assert(LINEBREAK_MUSTBREAK == platform::linebreak::MustBreak &&
              LINEBREAK_ALLOWBREAK == platform::linebreak::AllowBreak &&
              LINEBREAK_NOBREAK == platform::linebreak::NoBreak);

inline void init_linebreak() {}

inline void set_linebreaks_utf32(const utf32_t* s, std::size_t len, const char* lang, char* brks) {
    platform::linebreak::findBreaks(s, len, lang, brks);
}
