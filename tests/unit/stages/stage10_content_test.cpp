// Stage 10's puzzle as the player reads it: the first characters of the
// computer's poem, the colour plates over the bomb's cords and the hint name
// the same colours in the order the bomb wants its cords cut.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/item_catalogue.h"
#include "platform/assets.h"
#include "stages/stage10/stage10_rooms.h"

namespace {

using nlohmann::json;

const json* findNode(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (const json* found = findNode(child, name)) return found;
    return nullptr;
}

std::string textOf(const json& root, const std::string& name) {
    const json* node = findNode(root, name);
    if (!node || !node->contains("text")) return "";
    const json& text = (*node)["text"];
    return text.is_string() ? text.get<std::string>() : text.value("value", "");
}

// The first UTF-8 character of a string.
std::string firstChar(const std::string& s) {
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return s.substr(0, n);
}

json layout(const std::string& path) {
    auto text = platform::assets::readText(path);
    EXPECT_TRUE(text.has_value()) << path;
    return text ? json::parse(*text)["root"] : json();
}

}  // namespace

TEST(Stage10Content, PoemPlatesAndHintAgreeWithTheCuttingOrder) {
    const json computer = layout("layouts/stages/stage10/room1.json");
    const json bomb = layout("layouts/stages/stage10/room4.json");
    const std::vector<std::string> colours = {"赤", "青", "白", "緑", "黒"};
    std::string hintOrder;
    for (int n = 0; n < Stage10_04::kCords; ++n) {
        const std::string line = textOf(computer, "line" + std::to_string(n + 1));
        const std::string plate = textOf(bomb, "plate" + std::to_string(Stage10_04::kOrder[n]));
        EXPECT_EQ(firstChar(line), colours[n]) << line;
        EXPECT_EQ(plate, colours[n]) << "cord " << Stage10_04::kOrder[n];
        hintOrder += (n ? "、" : "") + colours[n];
    }
    const std::string hint = Util::GetHint(10, 3);
    EXPECT_NE(hint.find(hintOrder), std::string::npos) << hint;
}
