// Escaping for the share links (social post composer, messaging app).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 form encoding: A-Z a-z 0-9 and "-_.!*'()" stay as they are, a blank
// becomes "+", every other byte becomes %XX in upper-case hex.
std::string urlEscape(std::string_view utf8);

}  // namespace platform
