/*
 * Encodes text for a URL byte by byte, so a multi-byte UTF-8 character becomes several %XX groups
 * and malformed input is encoded like any other.
 */
#include "platform/url.h"

namespace platform {
namespace {

bool keptAsIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '-': case '_': case '.': case '!': case '*': case '\'': case '(': case ')':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string urlEscape(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        // Unsigned, because a negative char would index before kHex; byte 0xE3 gives kHex[14] and
        // kHex[3], "%E3".
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace platform
