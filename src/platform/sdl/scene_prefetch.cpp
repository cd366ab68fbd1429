#include "platform/sdl/scene_prefetch.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

std::filesystem::path ScenePrefetch::file(const std::string& scene, int w, int h) const {
    if (dir_.empty()) return {};
    std::string safe = scene;
    std::replace_if(safe.begin(), safe.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return dir_ / "scenes" / (safe + "-" + std::to_string(w) + "x" + std::to_string(h) + ".txt");
}

void ScenePrefetch::record(const std::string& scene, int w, int h, std::vector<RasterKey> pictures) {
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    auto& known = known_[scene + "@" + std::to_string(w) + "x" + std::to_string(h)];
    if (known == pictures) return;
    known = pictures;
    const auto path = file(scene, w, h);
    if (path.empty()) return;
    std::ostringstream text;
    for (const RasterKey& k : pictures)
        text << k.w << ' ' << k.h << ' ' << k.crop.x << ' ' << k.crop.y << ' ' << k.crop.w << ' ' << k.crop.h << ' '
             << k.path << '\n';
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << text.str();
        if (!out) return;
    }
    std::filesystem::rename(tmp, path, ec);
}

std::vector<RasterKey> ScenePrefetch::opening(const std::string& scene, int w, int h) {
    const std::string id = scene + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = known_.find(id); it != known_.end()) return it->second;
    std::vector<RasterKey> out;
    const auto path = file(scene, w, h);
    if (path.empty()) return out;
    std::ifstream in(path);
    RasterKey k;
    // A list written before crops were kept stops at its first line: the
    // scene is recorded afresh when it is shown.
    while (in >> k.w >> k.h >> k.crop.x >> k.crop.y >> k.crop.w >> k.crop.h && std::getline(in >> std::ws, k.path))
        if (k.w > 0 && k.h > 0 && !k.path.empty()) out.push_back(k);
    known_[id] = out;
    return out;
}

}  // namespace platform
