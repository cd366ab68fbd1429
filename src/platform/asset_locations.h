// Where the asset folders are. An installed game finds its data beside the
// executable (the data folder relative to SDL's base path); a development
// build reads the build tree's generated assets and the source tree's
// hand-written ones.
//
//   QUORRIN_ASSETS=DIR        use DIR alone
//   QUORRIN_INSTALLED_ONLY=1  never fall back to the build and source trees
//                             (proves an installed copy is self-contained)
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::assets {

std::vector<std::filesystem::path> defaultRoots();

// A system-wide copy that stands in for a bundled asset: the font from the
// distribution's font package when it is installed.
std::optional<std::filesystem::path> systemCopy(std::string_view logicalPath);

}  // namespace platform::assets
