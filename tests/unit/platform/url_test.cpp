/*
 * Checks urlEscape against a table of plain and form-encoded pairs: a space becomes a plus, while
 * a literal plus, a control byte or a UTF-8 byte becomes a percent sign and two uppercase hex
 * digits.
 */
#include "platform/url.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEscape, FormEncodesUtf8) {
    // The entry with a NUL byte passes its length of 3, since a bare literal would end at that
    // NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-_.!*'()", "AZaz09-_.!*'()"},
        {"a b  c", "a+b++c"},
        {"#", "%23"},
        {"&", "%26"},
        {"=", "%3D"},
        {"+", "%2B"},
        {"\n", "%0A"},
        {"%", "%25"},
        {"~/?:@,;$\"<>", "%7E%2F%3F%3A%40%2C%3B%24%22%3C%3E"},
        {"ステージ", "%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8"},
        {"「Quorrin」\nを", "%E3%80%8CQuorrin%E3%80%8D%0A%E3%82%92"},
        {"😀", "%F0%9F%98%80"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"#謎解き q=1&r=2", "%23%E8%AC%8E%E8%A7%A3%E3%81%8D+q%3D1%26r%3D2"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(platform::urlEscape(in), out) << in;
}

}  // namespace
