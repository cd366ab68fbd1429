// Which pictures a scene opens with, remembered per scene and screen size
// (in memory and beside the raster cache on disk), so that when a switch to
// it is queued its pictures can be prepared before it is built.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/raster_cache.h"

namespace platform {

class ScenePrefetch {
public:
    explicit ScenePrefetch(std::filesystem::path dir) : dir_(std::move(dir)) {}

    void record(const std::string& scene, int w, int h, std::vector<RasterKey> pictures);
    std::vector<RasterKey> opening(const std::string& scene, int w, int h);

private:
    std::filesystem::path file(const std::string& scene, int w, int h) const;
    std::filesystem::path dir_;
    std::map<std::string, std::vector<RasterKey>> known_;
};

}  // namespace platform
