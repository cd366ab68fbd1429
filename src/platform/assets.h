// Asset lookup by logical path ("Item/item_01", "layouts/scenes/TitleScene").
// Hand-written assets come from the source tree's assets/, generated ones
// (font, synthesised audio) from the build's assets/; QUORRIN_ASSETS or
// setAssetRoots() override both (an installed game ships one folder).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::assets {

void setRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& roots();

// First existing file for the logical path, trying each extension in order
// ("" means the path as given). Nothing found yields nullopt, no log line.
std::optional<std::filesystem::path> find(std::string_view logicalPath,
                                          std::initializer_list<std::string_view> extensions = {""});

// Every file directly inside a logical folder, in every root, sorted by name.
std::vector<std::filesystem::path> list(std::string_view logicalFolder);

// Whole file as text; nullopt (and an error line naming the path) when unreadable.
std::optional<std::string> readText(std::string_view logicalPath);

}  // namespace platform::assets
