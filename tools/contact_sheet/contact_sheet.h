// Pieces of the contact-sheet tool, kept header-only so the unit tests can
// exercise the same checks the tool applies to every picture.
//
// Pictures go through IMG_LoadSizedSVG_RW, the loader the game itself uses,
// so a picture that looks right on the sheet looks the same in the game.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace contact_sheet {

// Elements nanosvg ignores without a word; a picture using them would look
// different from what its author saw in a browser.
inline constexpr std::array<std::string_view, 13> kUnsupportedElements = {
    "text", "tspan", "textPath", "filter", "mask", "clipPath", "use",
    "style", "image", "pattern", "symbol", "marker", "foreignObject"};

// Comments may mention anything; they must not trigger the element check.
inline std::string strip_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find("<!--", pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, open - pos));
    const size_t close = text.find("-->", open + 4);
    if (close == std::string_view::npos) break;
    pos = close + 3;
  }
  return out;
}

inline bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' ||
         c == '.';
}

// The value of attribute `name` inside one tag's text, if present.
inline std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    const bool starts_word = pos > 0 && !is_name_char(tag[pos - 1]);
    size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (starts_word && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char quote = tag[p];
        const size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(p + 1, end - p - 1));
      }
    }
    pos += name.size();
  }
  return std::nullopt;
}

// Leading number of a length such as "1080", "1080px" or "12.5".
inline std::optional<double> parse_length(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  const std::string_view unit(end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

// Everything in an SVG's text that the game's loader would get wrong.
// Returns one human-readable line per problem; empty means fine.
inline std::vector<std::string> find_problems(std::string_view raw) {
  std::vector<std::string> problems;
  const std::string text = strip_comments(raw);

  for (size_t pos = text.find('<'); pos != std::string::npos; pos = text.find('<', pos + 1)) {
    size_t p = pos + 1;
    if (p < text.size() && text[p] == '/') continue;
    size_t e = p;
    while (e < text.size() && is_name_char(text[e])) ++e;
    const std::string_view name(text.data() + p, e - p);
    for (std::string_view bad : kUnsupportedElements) {
      if (name == bad) {
        problems.push_back("unsupported element <" + std::string(bad) + ">");
      }
    }
  }

  // nanosvg leaves part of its dash state uninitialised: dashed strokes
  // sometimes come out with a stray line across the picture.
  if (text.find("stroke-dasharray") != std::string::npos) {
    problems.push_back("stroke-dasharray (renders stray lines); draw dashes as separate lines");
  }

  // Gradient coordinates: nanosvg reads plain numbers as user units even in
  // the default objectBoundingBox mode, where a browser reads fractions of
  // the shape, so "x2=1" silently becomes a one-pixel gradient.
  for (std::string_view kind : {"<linearGradient", "<radialGradient"}) {
    for (size_t pos = text.find(kind); pos != std::string::npos;
         pos = text.find(kind, pos + kind.size())) {
      const size_t end = text.find('>', pos);
      const std::string_view tag(text.data() + pos,
                                 (end == std::string::npos ? text.size() : end) - pos);
      if (attribute(tag, "gradientUnits").value_or("") == "userSpaceOnUse") continue;
      const std::string id = attribute(tag, "id").value_or("?");
      for (std::string_view coord : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        const auto v = attribute(tag, coord);
        if (!v || v->find('%') != std::string::npos) continue;
        const auto number = parse_length(*v);
        if (number && *number == 0.0) continue;
        problems.push_back("gradient #" + id + ": " + std::string(coord) + "=\"" + *v +
                           "\" must be a percentage or use gradientUnits=\"userSpaceOnUse\"");
        break;
      }
    }
  }

  // References: only same-file fragments ("#id") exist for nanosvg, and a
  // gradient must be defined before the shape that uses it.
  for (size_t pos = text.find("href"); pos != std::string::npos;
       pos = text.find("href", pos + 4)) {
    size_t p = pos + 4;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    if (p >= text.size() || text[p] != '=') continue;
    ++p;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    if (p + 1 < text.size() && text[p + 1] != '#') {
      problems.push_back("external reference in href");
    }
  }
  for (size_t pos = text.find("url("); pos != std::string::npos;
       pos = text.find("url(", pos + 4)) {
    const size_t close = text.find(')', pos);
    if (close == std::string::npos) break;
    std::string ref = text.substr(pos + 4, close - pos - 4);
    if (ref.empty() || ref[0] != '#') {
      problems.push_back("external reference url(" + ref + ")");
      continue;
    }
    const std::string id = ref.substr(1);
    const size_t def = std::min(text.find("id=\"" + id + "\""), text.find("id='" + id + "'"));
    if (def == std::string::npos) {
      problems.push_back("reference to undefined #" + id);
    } else if (def > pos) {
      problems.push_back("#" + id + " is used before it is defined");
    }
  }

  // Root size: the game sizes pictures from width/height, the artist from
  // the viewBox; both must say the same.
  const size_t root = text.find("<svg");
  if (root == std::string::npos) {
    problems.push_back("no <svg> root element");
    return problems;
  }
  const size_t root_end = text.find('>', root);
  const std::string_view tag(text.data() + root,
                             (root_end == std::string::npos ? text.size() : root_end) - root);
  const auto width = attribute(tag, "width");
  const auto height = attribute(tag, "height");
  const auto view_box = attribute(tag, "viewBox");
  if (!width || !height) {
    problems.push_back("root <svg> lacks width or height");
  } else if (!view_box) {
    problems.push_back("root <svg> lacks a viewBox");
  } else {
    std::string box = *view_box;
    std::replace(box.begin(), box.end(), ',', ' ');
    std::istringstream in(box);
    double x = 0, y = 0, w = 0, h = 0;
    const auto pw = parse_length(*width);
    const auto ph = parse_length(*height);
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) {
      problems.push_back("root viewBox is not four numbers with a positive size");
    } else if (!pw || !ph) {
      problems.push_back("root width/height are not plain numbers");
    } else if (std::fabs(*pw - w) > 0.01 || std::fabs(*ph - h) > 0.01) {
      std::ostringstream msg;
      msg << "root width/height " << *width << " x " << *height << " differ from viewBox size "
          << w << " x " << h;
      problems.push_back(msg.str());
    }
  }
  return problems;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterise SVG text to fit a cell x cell box, keeping its aspect. Null (with
// SDL's error set) when SDL_image cannot parse it.
inline Surface rasterise(std::string_view text, int cell) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, cell, cell);
  SDL_RWclose(rw);
  if (!loaded) return nullptr;
  // Normalise the format so pixel checks need not care what the loader chose.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return Surface(converted);
}

inline bool fully_transparent(const SDL_Surface& s) {
  const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    const std::uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      if (row[x * 4 + 3] != 0) return false;
    }
  }
  return true;
}

inline std::optional<std::string> read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// All .svg files below `root` (or `root` itself), sorted by path so the sheet
// is stable from run to run.
inline std::vector<std::filesystem::path> collect_svgs(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  std::error_code ec;
  if (fs::is_regular_file(root, ec)) {
    if (root.extension() == ".svg") found.push_back(root);
    return found;
  }
  if (!fs::is_directory(root, ec)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// One picture checked and rendered; `image` is null when it failed.
struct Rendered {
  std::filesystem::path path;
  Surface image;
  std::vector<std::string> problems;
};

inline Rendered render_file(const std::filesystem::path& path, int cell) {
  Rendered r{path, nullptr, {}};
  const auto text = read_text(path);
  if (!text) {
    r.problems.push_back("cannot be read");
    return r;
  }
  r.problems = find_problems(*text);
  r.image = rasterise(*text, cell);
  if (!r.image) {
    r.problems.push_back(std::string("does not load: ") + SDL_GetError());
  } else if (fully_transparent(*r.image)) {
    r.problems.push_back("renders fully transparent");
  }
  return r;
}

struct SheetStyle {
  int cell = 160;
  int columns = 12;
  int padding = 6;
  int grid = 1;    // line between cells
  int group_gap = 6;  // extra band between the groups (folders)
  std::optional<std::uint32_t> plain_bg;  // 0xRRGGBB; a checker otherwise
};

// Size pictures are rendered at: the cell minus its padding.
inline int picture_size(const SheetStyle& st) { return std::max(1, st.cell - 2 * st.padding); }

inline void fill(SDL_Surface* s, const SDL_Rect& r, std::uint8_t red, std::uint8_t green,
                 std::uint8_t blue) {
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, red, green, blue, 255));
}

// Lay the groups out as one grid, every group starting on a fresh row.
// Pictures must have been rendered at picture_size(st) at most. Failed
// pictures get a red cell with a cross so they stand out.
inline Surface compose(const std::vector<std::vector<Rendered>>& groups, const SheetStyle& st) {
  int rows = 0;
  int used_groups = 0;
  for (const auto& g : groups) {
    if (g.empty()) continue;
    rows += static_cast<int>((g.size() + st.columns - 1) / st.columns);
    ++used_groups;
  }
  const int pitch = st.cell + st.grid;
  const int width = st.columns * pitch + st.grid;
  const int height = rows * pitch + st.grid + std::max(0, used_groups - 1) * st.group_gap;
  Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                               SDL_PIXELFORMAT_RGBA32));
  if (!sheet) return nullptr;
  fill(sheet.get(), SDL_Rect{0, 0, sheet->w, sheet->h}, 0x1E, 0x1B, 0x24);  // grid lines: ink

  int y0 = 0;
  for (const auto& g : groups) {
    if (g.empty()) continue;
    for (size_t i = 0; i < g.size(); ++i) {
      const int col = static_cast<int>(i) % st.columns;
      const int row = static_cast<int>(i) / st.columns;
      const SDL_Rect cell{st.grid + col * pitch, y0 + st.grid + row * pitch, st.cell, st.cell};
      if (st.plain_bg) {
        const std::uint32_t c = *st.plain_bg;
        fill(sheet.get(), cell, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
      } else {
        const int check = std::max(8, st.cell / 10);
        for (int cy = 0; cy < st.cell; cy += check) {
          for (int cx = 0; cx < st.cell; cx += check) {
            const bool dark = ((cx / check) + (cy / check)) % 2 != 0;
            const SDL_Rect sq{cell.x + cx, cell.y + cy, std::min(check, st.cell - cx),
                              std::min(check, st.cell - cy)};
            const std::uint8_t v = dark ? 0x86 : 0x98;
            fill(sheet.get(), sq, v, v, static_cast<std::uint8_t>(v + 8));
          }
        }
      }
      const Rendered& r = g[i];
      if (!r.problems.empty() || !r.image) {
        fill(sheet.get(), cell, 0x8E, 0x24, 0x24);  // blood
        for (int d = 0; d < st.cell; ++d) {
          for (int t = -1; t <= 1; ++t) {
            const int a = std::clamp(d + t, 0, st.cell - 1);
            fill(sheet.get(), SDL_Rect{cell.x + a, cell.y + d, 1, 1}, 0xED, 0xE6, 0xD6);
            fill(sheet.get(), SDL_Rect{cell.x + st.cell - 1 - a, cell.y + d, 1, 1}, 0xED, 0xE6,
                 0xD6);
          }
        }
        continue;
      }
      // The picture was rendered to fit the padded cell; centre it.
      SDL_Rect dst{cell.x + (st.cell - r.image->w) / 2, cell.y + (st.cell - r.image->h) / 2,
                   r.image->w, r.image->h};
      SDL_SetSurfaceBlendMode(r.image.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(r.image.get(), nullptr, sheet.get(), &dst);
    }
    y0 += static_cast<int>((g.size() + st.columns - 1) / st.columns) * pitch + st.group_gap;
  }
  return sheet;
}

}  // namespace contact_sheet
