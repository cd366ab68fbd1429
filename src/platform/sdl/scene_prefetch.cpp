#include "platform/sdl/scene_prefetch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

// Read and written with C's files: a C++ stream would build every locale
// facet at start-up, where this list is first read.
struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::string readAll(const std::filesystem::path& path) {
    std::string text;
    const File f{std::fopen(path.c_str(), "rb")};
    if (!f) return text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) text.append(buf, n);
    return text;
}

// "W H X Y CW CH PATH": the size asked for, the crop, then the picture's path
// to the end of the line.
bool parseLine(std::string_view line, RasterKey& k) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (int* field : {&k.w, &k.h, &k.crop.x, &k.crop.y, &k.crop.w, &k.crop.h}) {
        while (p < end && *p == ' ') ++p;
        const auto [next, ec] = std::from_chars(p, end, *field);
        if (ec != std::errc() || next == end || *next != ' ') return false;
        p = next;
    }
    while (p < end && *p == ' ') ++p;
    k.path.assign(p, end);
    return true;
}

}  // namespace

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
    std::string text;
    for (const RasterKey& k : pictures) {
        for (int v : {k.w, k.h, k.crop.x, k.crop.y, k.crop.w, k.crop.h}) text += std::to_string(v) + ' ';
        text += k.path + '\n';
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    tmp += ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) return;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        std::filesystem::remove(tmp, ec);
        return;
    }
    std::filesystem::rename(tmp, path, ec);
}

std::vector<RasterKey> ScenePrefetch::opening(const std::string& scene, int w, int h) {
    const std::string id = scene + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = known_.find(id); it != known_.end()) return it->second;
    std::vector<RasterKey> out;
    const auto path = file(scene, w, h);
    if (path.empty()) return out;
    const std::string text = readAll(path);
    std::string_view rest = text;
    RasterKey k;
    // A list written before crops were kept stops at its first line: the
    // scene is recorded afresh when it is shown.
    while (!rest.empty()) {
        const std::size_t eol = std::min(rest.find('\n'), rest.size());
        if (!parseLine(rest.substr(0, eol), k)) break;
        if (k.w > 0 && k.h > 0 && !k.path.empty()) out.push_back(k);
        rest.remove_prefix(std::min(eol + 1, rest.size()));
    }
    known_[id] = out;
    return out;
}

}  // namespace platform
