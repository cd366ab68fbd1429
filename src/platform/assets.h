// Asset lookup by logical path ("Item/item_01", "layouts/scenes/TitleScene").
// Hand-written assets come from the source tree's assets/, generated ones
// (font, synthesised audio) from the build's assets/; QUORRIN_ASSETS or
// setAssetRoots() override both (an installed game ships one folder).
//
// Every read of an asset's bytes goes through open(), an SDL_RWops: an APK's
// assets are no files, nor is the web build's preloaded data, so a platform
// that keeps them elsewhere installs a Source and the game reads on unchanged.
#pragma once

#include <SDL_rwops.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::assets {

// Where asset bytes come from instead of the asset folders. `open` takes a
// path inside the asset folder ("layouts/tags.json") and returns nullptr when
// there is no such asset; `list` names the files directly inside a folder
// ("Audio/BGM" -> "Audio/BGM/stage.ogg", ...). An empty Source restores the
// folders.
struct Source {
    std::function<SDL_RWops*(const std::string& path)> open;
    std::function<std::vector<std::string>(const std::string& folder)> list;
};
void setSource(Source source);

void setRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& roots();

// First existing file for the logical path, trying each extension in order
// ("" means the path as given). Nothing found yields nullopt, no log line.
std::optional<std::filesystem::path> find(std::string_view logicalPath,
                                          std::initializer_list<std::string_view> extensions = {""});

// Every file directly inside a logical folder, in every root, sorted by name.
std::vector<std::filesystem::path> list(std::string_view logicalFolder);

// The asset find() or list() gave, opened for reading (the caller closes
// it); nullptr when it cannot be.
SDL_RWops* open(const std::filesystem::path& found);
// Its whole contents; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& found);

// Whole file as text; nullopt (and an error line naming the path) when unreadable.
std::optional<std::string> readText(std::string_view logicalPath);

}  // namespace platform::assets
