#include "platform/assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/asset_locations.h"
#include "platform/log.h"

namespace platform::assets {
namespace {

std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> r = defaultRoots();
    return r;
}

}  // namespace

void setRoots(std::vector<std::filesystem::path> r) { rootList() = std::move(r); }
const std::vector<std::filesystem::path>& roots() { return rootList(); }

std::optional<std::filesystem::path> find(std::string_view logicalPath,
                                          std::initializer_list<std::string_view> extensions) {
    if (auto system = systemCopy(logicalPath)) return system;
    std::error_code ec;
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
    std::error_code ec;
    for (const auto& root : rootList()) {
        auto dir = root / std::string(logicalFolder);
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.is_regular_file()) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return out;
}

std::optional<std::string> readText(std::string_view logicalPath) {
    auto p = find(logicalPath);
    if (!p) {
        log::error("asset not found: " + std::string(logicalPath));
        return std::nullopt;
    }
    std::ifstream in(*p, std::ios::binary);
    if (!in) {
        log::error("cannot read asset: " + p->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace platform::assets
