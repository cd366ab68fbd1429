// quorrin_contact_sheet: render every SVG below the given folders into one
// PNG grid, and fail loudly on any picture the game could not show properly.
//
//   quorrin_contact_sheet --out sheet.png [--cell 160] [--cols 12] [--bg RRGGBB]
//                         FOLDER_OR_SVG...
//
// Each argument becomes one group of the sheet, starting on a fresh row.
// Missing or empty folders are skipped. Exit code 0 when every picture is
// fine, 1 when any picture has a problem (each is named on stderr), 2 on
// bad usage or when the sheet cannot be written.
#include "contact_sheet.h"

#include <cstdio>
#include <iostream>

namespace {

int usage() {
  std::cerr << "usage: quorrin_contact_sheet --out FILE.png [--cell N] [--cols N] [--bg RRGGBB]"
               " FOLDER_OR_SVG...\n";
  return 2;
}

std::optional<int> parse_int(const char* s, int lo, int hi) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
  namespace cs = contact_sheet;
  std::string out;
  cs::SheetStyle style;
  std::vector<std::string> inputs;

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--cell" && has_value) {
      const auto v = parse_int(argv[++i], 16, 2048);
      if (!v) return usage();
      style.cell = *v;
      style.padding = std::max(2, *v / 26);
    } else if (arg == "--cols" && has_value) {
      const auto v = parse_int(argv[++i], 1, 200);
      if (!v) return usage();
      style.columns = *v;
    } else if (arg == "--bg" && has_value) {
      const std::string hex = argv[++i];
      char* end = nullptr;
      const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
      if (hex.size() != 6 || *end != '\0') return usage();
      style.plain_bg = static_cast<std::uint32_t>(v);
    } else if (arg.starts_with("--")) {
      return usage();
    } else {
      inputs.emplace_back(arg);
    }
  }
  if (out.empty() || inputs.empty()) return usage();

  // SVG rasterising needs no video, but SDL_image wants SDL initialised.
  if (SDL_Init(0) != 0) {
    std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
    return 2;
  }

  std::vector<std::vector<cs::Rendered>> groups;
  int pictures = 0;
  int failed = 0;
  for (const auto& input : inputs) {
    const auto files = cs::collect_svgs(input);
    if (files.empty()) {
      std::cerr << "note: no SVG in " << input << ", skipped\n";
      continue;
    }
    auto& group = groups.emplace_back();
    for (const auto& file : files) {
      cs::Rendered r = cs::render_file(file, cs::picture_size(style));
      ++pictures;
      if (!r.problems.empty()) {
        ++failed;
        for (const auto& p : r.problems) {
          std::cerr << "error: " << file.string() << ": " << p << "\n";
        }
      }
      group.push_back(std::move(r));
    }
  }

  int rc = failed > 0 ? 1 : 0;
  if (pictures > 0) {
    cs::Surface sheet = cs::compose(groups, style);
    if (!sheet || IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
      std::cerr << "error: cannot write " << out << ": " << SDL_GetError() << "\n";
      rc = 2;
    }
  } else {
    std::cerr << "note: no pictures found, no sheet written\n";
  }
  std::cout << pictures << " pictures, " << failed << " with problems";
  if (pictures > 0 && rc != 2) std::cout << ", sheet " << out;
  std::cout << "\n";

  groups.clear();  // free the surfaces before SDL goes away
  IMG_Quit();
  SDL_Quit();
  return rc;
}
