/*
 * Builds the ordered list of folders that asset lookups search, and offers one font from a
 * system-wide path. An override in the environment ends the decision at once; otherwise the folder
 * beside the executable comes first and the compiled-in development trees follow. The result may
 * be empty when no installed folder exists and the fallbacks are switched off.
 */
#include "platform/asset_locations.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace platform::assets {
namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

std::optional<std::filesystem::path> installedRoot() {
    // SDL allocates this string, so it is freed once the path has copied it.
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    const std::filesystem::path dir = std::filesystem::path(base) / QUORRIN_DATA_FROM_BINARY;
    SDL_free(base);
    std::error_code ec;
    // The layouts subfolder is the proof that this is an asset folder.
    if (!std::filesystem::is_directory(dir / "layouts", ec)) return std::nullopt;
    return dir.lexically_normal();
}

}  // namespace

std::vector<std::filesystem::path> defaultRoots() {
    if (const char* env = std::getenv("QUORRIN_ASSETS"); env && *env) return {env};
    std::vector<std::filesystem::path> roots;
    if (auto installed = installedRoot()) roots.push_back(*installed);
    if (!envSet("QUORRIN_INSTALLED_ONLY")) {
        roots.emplace_back(QUORRIN_BUILD_ASSETS);
        roots.emplace_back(QUORRIN_SOURCE_ASSETS);
    }
    return roots;
}

std::optional<std::filesystem::path> systemCopy(std::string_view logicalPath) {
    if (logicalPath != "fonts/ipaexg.ttf") return std::nullopt;
    const std::filesystem::path system = QUORRIN_SYSTEM_FONT;
    std::error_code ec;
    if (system.empty() || !std::filesystem::is_regular_file(system, ec)) return std::nullopt;
    return system;
}

}  // namespace platform::assets
