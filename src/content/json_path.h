// JSON pointers (RFC 6901) for the problems the content loaders report, so a
// message names the exact place in the data file.
#pragma once

#include <string>
#include <string_view>

namespace content {

inline std::string pointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

inline std::string child(const std::string& path, std::string_view key) { return path + "/" + pointerToken(key); }
inline std::string child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

}  // namespace content
