/*
 * Turns logical asset paths into locations and reads their bytes. Two process-wide settings steer
 * it, the root list and the Source; while a Source with an open function is set, the folders are
 * not consulted at all. Callers take a path from find() or list() and hand it to open() or
 * readBytes(), and readText() chains these steps. A path found under one setting should be opened
 * under the same one, since open() looks at the Source again.
 */
#include "platform/assets.h"

#include <algorithm>
#include <cstdlib>

#include "platform/asset_locations.h"
#include "platform/log.h"

namespace platform::assets {
namespace {

// The default roots are worked out on first use, so later changes to the environment have no
// effect.
std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> r = defaultRoots();
    return r;
}

Source& installed() {
    static Source s;
    return s;
}

}  // namespace

void setSource(Source source) { installed() = std::move(source); }

void setRoots(std::vector<std::filesystem::path> r) { rootList() = std::move(r); }
const std::vector<std::filesystem::path>& roots() { return rootList(); }

std::optional<std::filesystem::path> find(std::string_view logicalPath,
                                          std::initializer_list<std::string_view> extensions) {
    if (const Source& source = installed(); source.open) {
        for (auto ext : extensions) {
            const std::string path = std::string(logicalPath) + std::string(ext);
            // A Source has no existence test, so the asset is opened and closed again just to see
            // whether it is there.
            if (SDL_RWops* rw = source.open(path)) {
                SDL_RWclose(rw);
                return std::filesystem::path(path);
            }
        }
        return std::nullopt;
    }
    // The system copy goes before every root, and the extensions play no part in its match.
    if (auto system = systemCopy(logicalPath)) return system;
    std::error_code ec;
    // Root order outranks extension order: with .wav and .ogg asked for, an .ogg in the first root
    // beats a .wav in the second.
    for (const auto& root : rootList()) {
        for (auto ext : extensions) {
            auto p = root / (std::string(logicalPath) + std::string(ext));
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> list(std::string_view logicalFolder) {
    std::vector<std::filesystem::path> out;
    if (const Source& source = installed(); source.open) {
        if (source.list)
            for (const auto& path : source.list(std::string(logicalFolder))) out.emplace_back(path);
    } else {
        std::error_code ec;
        for (const auto& root : rootList()) {
            auto dir = root / std::string(logicalFolder);
            if (!std::filesystem::is_directory(dir, ec)) continue;
            for (const auto& e : std::filesystem::directory_iterator(dir, ec))
                if (e.is_regular_file()) out.push_back(e.path());
        }
    }
    // The same file name in two roots gives two entries, and their order relative to each other is
    // not defined.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return out;
}

SDL_RWops* open(const std::filesystem::path& found) {
    // The generic form keeps forward slashes on every platform, as a Source expects.
    if (const Source& source = installed(); source.open) return source.open(found.generic_string());
    return SDL_RWFromFile(found.string().c_str(), "rb");
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& found) {
    SDL_RWops* rw = open(found);
    if (!rw) return std::nullopt;
    std::size_t size = 0;
    // The final 1 makes SDL close rw, on failure too, so it must not be closed again here.
    void* data = SDL_LoadFile_RW(rw, &size, 1);
    if (!data) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    SDL_free(data);
    return bytes;
}

std::optional<std::string> readText(std::string_view logicalPath) {
    auto p = find(logicalPath);
    if (!p) {
        log::error("asset not found: " + std::string(logicalPath));
        return std::nullopt;
    }
    auto bytes = readBytes(*p);
    if (!bytes) {
        log::error("cannot read asset: " + p->string());
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace platform::assets
