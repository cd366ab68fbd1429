// The contact sheet is the gate every picture passes: these tests make sure
// its checks catch what the game's SVG loader would silently get wrong, and
// that the interface kit the layouts rely on is complete and sized as drawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../../tools/contact_sheet/contact_sheet.h"

namespace cs = contact_sheet;

namespace {

// Builds tiny SVG documents in memory, sends them through the checker, the rasteriser and the
// sheet composer, and compares problem texts, surface sizes and single pixels with expected
// values. The helper wraps a body in a root element whose default canvas is 100x100, so a case
// overrides the root only when size or view box is its subject. The first test works on text
// alone, the second on single surfaces, the third on a composed sheet. The last runs checker and
// rasteriser over real asset files, and is compiled only when their folder is defined.
std::string svg(const std::string& body, const std::string& root = "width=\"100\" height=\"100\" "
                                                                   "viewBox=\"0 0 100 100\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">\n" + body + "\n</svg>\n";
}

// The 10-unit margin leaves the corners transparent while the middle is opaque. The compose test
// reads both places, so a new colour or margin here changes the pixels expected there.
const std::string kSquare = "<rect x=\"10\" y=\"10\" width=\"80\" height=\"80\" fill=\"#C9A245\"/>";
// The coordinates are percentages because plain fractions are themselves a problem. Keeping the
// definition apart from its user lets a case put it before or after the shape that refers to #g.
const std::string kGradient =
    "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
    "<stop offset=\"0\" stop-color=\"#C9A245\"/><stop offset=\"1\" stop-color=\"#3D4466\"/>"
    "</linearGradient></defs>";

}  // namespace

TEST(ContactSheetChecks, AcceptsWhatTheLoaderDrawsAndRejectsWhatItDrops) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // substring of the single problem, "" for none
  };
  // Each faulty document must produce one problem and no more, so a row also pins what is not
  // reported. The linear gradient with fractions complains about y2="1" but not about its three
  // "0" values, and the radial one has three fractions yet gives a single message. A new row needs
  // exactly one fault.
  const std::vector<Case> cases = {
      {"plain shapes", svg(kSquare), ""},
      {"gradient defined first", svg(kGradient + "<rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>"),
       ""},
      {"px lengths on the root", svg(kSquare, "width=\"100px\" height=\"50px\" viewBox=\"0 0 100 50\""),
       ""},
      {"element named only in a comment", svg("<!-- no <text> here -->" + kSquare), ""},
      {"gradient in user units",
       svg("<defs><radialGradient id=\"v\" cx=\"540\" cy=\"960\" r=\"900\" "
           "gradientUnits=\"userSpaceOnUse\"/></defs>" + kSquare),
       ""},
      {"gradient with fractions of the shape",
       svg("<defs><linearGradient id=\"f\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"/></defs>" + kSquare),
       "#f: y2=\"1\" must be a percentage"},
      {"radial gradient with fractions",
       svg("<defs><radialGradient id=\"r\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"/></defs>" + kSquare),
       "#r: cx="},
      {"dashed stroke",
       svg("<path d=\"M0 9H99\" stroke=\"#5E6A85\" stroke-dasharray=\"9 6\"/>"), "stroke-dasharray"},
      {"text", svg("<text x=\"1\" y=\"9\">A</text>"), "<text>"},
      {"textPath is its own name", svg("<textPath>A</textPath>"), "<textPath>"},
      {"filter", svg("<filter id=\"f\"/>"), "<filter>"},
      {"mask", svg("<mask id=\"m\"/>"), "<mask>"},
      {"clipPath", svg("<clipPath id=\"c\"/>"), "<clipPath>"},
      {"use", svg("<use href=\"#a\"/>"), "<use>"},
      {"style block", svg("<style>rect{fill:red}</style>"), "<style>"},
      {"embedded bitmap", svg("<image href=\"#x\"/>"), "<image>"},
      {"gradient used before its definition",
       svg("<rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>" + kGradient), "before it is defined"},
      {"undefined gradient", svg("<rect width=\"9\" height=\"9\" fill=\"url(#nope)\"/>"),
       "undefined #nope"},
      {"external gradient link",
       svg("<linearGradient id=\"g\" href=\"other.svg#g\"/>"), "external reference"},
      {"root size differs from viewBox",
       svg(kSquare, "width=\"256\" height=\"256\" viewBox=\"0 0 1080 1920\""), "differ from viewBox"},
      {"root without viewBox", svg(kSquare, "width=\"100\" height=\"100\""), "lacks a viewBox"},
      {"root without size", svg(kSquare, "viewBox=\"0 0 100 100\""), "lacks width or height"},
      {"not an SVG", "hello", "no <svg> root"},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since every row fails on the same source lines.
    SCOPED_TRACE(c.what);
    const auto problems = cs::find_problems(c.text);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    } else {
      // Fatal on purpose: front() on an empty vector is undefined. It also ends the whole test, so
      // rows after the first wrong count are not tried.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
  }
}

TEST(ContactSheetRender, KeepsAspectAndSpotsEmptyPictures) {
  // The second argument bounds the longer side: 200x100 in a box of 100 is scaled by one half,
  // giving 100x50.
  const auto wide =
      cs::rasterise(svg(kSquare, "width=\"200\" height=\"100\" viewBox=\"0 0 200 100\""), 100);
  ASSERT_TRUE(wide) << SDL_GetError();
  EXPECT_EQ(wide->w, 100);
  EXPECT_EQ(wide->h, 50);
  EXPECT_FALSE(cs::fully_transparent(*wide));

  // A valid document that paints nothing still yields a surface, so only the transparency test can
  // tell it from a good picture. Text that is no SVG yields no surface at all, as the last line
  // here expects.
  const auto empty = cs::rasterise(svg("<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\" fill=\"none\"/>"), 64);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(cs::fully_transparent(*empty));

  // A gradient referenced before its definition is exactly what nanosvg
  // drops: the check above and the renderer agree.
  const auto early = cs::rasterise(
      svg("<rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>" + kGradient), 64);
  ASSERT_TRUE(early);
  EXPECT_TRUE(cs::fully_transparent(*early));

  EXPECT_FALSE(cs::rasterise("not svg at all", 64));
}

TEST(ContactSheetCompose, GroupsStartOnFreshRowsAndFailuresShowRed) {
  // Small cells keep the arithmetic easy to follow. The grid and group_gap values stay at their
  // defaults and are read back from the style below, so changing those defaults does not break the
  // size checks.
  cs::SheetStyle st;
  st.cell = 40;
  st.padding = 2;
  st.columns = 4;
  st.plain_bg = 0x2B2A3Au;

  // Rasterises anew on every call, so each entry comes with its own surface.
  auto ok = [&] {
    return cs::Rendered{"ok.svg", cs::rasterise(svg(kSquare), cs::picture_size(st)), {}};
  };
  std::vector<std::vector<cs::Rendered>> groups(2);
  for (int i = 0; i < 5; ++i) groups[0].push_back(ok());  // two rows
  // A failed picture is an entry with a null surface plus its problem text; compose must accept it
  // and still give it a cell.
  groups[1].push_back(cs::Rendered{"bad.svg", nullptr, {"does not load"}});

  const auto sheet = cs::compose(groups, st);
  ASSERT_TRUE(sheet);
  // One cell and the grid line before it. Four columns need a closing line as well: 4 x (40 +
  // grid) + grid. In height, five pictures take two rows and the failure a third, with the gap
  // counted once between the two groups.
  const int pitch = st.cell + st.grid;
  EXPECT_EQ(sheet->w, 4 * pitch + st.grid);
  EXPECT_EQ(sheet->h, 3 * pitch + st.grid + st.group_gap);

  // Reads red, green and blue and ignores alpha, assuming four bytes per pixel in that order.
  // sheet->pitch is the byte length of a row, unrelated to the local pitch, and coordinates are
  // not range-checked.
  auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(sheet->pixels) + y * sheet->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Serves as both x and y, because the first cell starts at (grid, grid).
  const int centre = st.grid + st.cell / 2;
  EXPECT_EQ(pixel(centre, centre), (std::array<int, 3>{0xC9, 0xA2, 0x45}));  // the square
  // One pixel inside the cell's corner, within the padding of 2, where the picture does not reach
  // and plain_bg shows.
  EXPECT_EQ(pixel(st.grid + 1, st.grid + 1), (std::array<int, 3>{0x2B, 0x2A, 0x3A}));  // background
  // The second group's only cell (row 3, after the gap) is the failure: red
  // away from its cross, and the sixth slot of the first group stays unused.
  const int bad_y = st.grid + 2 * pitch + st.group_gap;
  EXPECT_EQ(pixel(st.grid + st.cell - 4, bad_y + 10), (std::array<int, 3>{0x8E, 0x24, 0x24}));
  // Second column, second row: the slot after the fifth picture. Its colour differs from plain_bg,
  // which shows that unused slots are not painted as cells.
  EXPECT_EQ(pixel(st.grid + pitch + 10, st.grid + pitch + 10),
            (std::array<int, 3>{0x1E, 0x1B, 0x24}));
}

#ifdef QUORRIN_SOURCE_ASSETS
// The layouts place these pieces at their drawn size; a missing piece or a
// changed canvas breaks every screen that uses it.
TEST(InterfaceKit, EveryPieceExistsLoadsAndHasItsReferenceSize) {
  // File name without extension, then width and height. A piece whose canvas is redrawn needs its
  // new size here.
  const std::vector<std::pair<std::string, std::pair<int, int>>> kit = {
      {"button", {600, 150}},        {"button_small", {360, 120}},
      {"button_round", {150, 150}},  {"panel", {980, 1480}},
      {"dialog", {900, 600}},        {"dialog_wide", {960, 600}},
      {"message_box", {1040, 400}},
      {"message_box_name", {1040, 480}}, {"name_plate", {420, 96}},
      {"name_plate_amber", {420, 96}}, {"tap_mark", {64, 64}},
      {"thumb_frame", {1000, 760}},  {"play_bar", {1080, 160}},
      {"arrow_left", {120, 200}},    {"arrow_right", {120, 200}},
      {"inventory_bar", {1080, 360}}, {"slot", {160, 160}},
      {"slot_bg", {160, 160}},       {"popup_card", {840, 980}},
      {"item_well", {560, 560}},     {"paper_sheet", {880, 1040}},
      {"paper_sheet_unruled", {880, 1040}},
      {"cell", {280, 280}},          {"cell_locked", {280, 280}},
      {"hint_row", {820, 160}},      {"video_mark", {96, 96}},
      {"lock", {96, 96}},            {"clear_panel", {1000, 420}},
      {"stage_card", {300, 220}},    {"emblem", {900, 420}},
      {"divider", {720, 40}},        {"ad_placeholder", {1080, 150}},
      {"ad_placeholder_rect", {900, 750}}, {"room_surround", {1440, 2340}},
      {"icon_item", {128, 128}},     {"icon_menu", {128, 128}},
      {"icon_hint", {128, 128}},     {"icon_option", {128, 128}},
      {"icon_share", {128, 128}},    {"icon_close", {128, 128}},
      {"icon_back", {128, 128}},     {"icon_sound_on", {128, 128}},
      {"icon_sound_off", {128, 128}}, {"icon_next", {128, 128}},
  };
  const std::filesystem::path dir = std::filesystem::path(QUORRIN_SOURCE_ASSETS) / "ui";
  for (const auto& [name, size] : kit) {
    SCOPED_TRACE(name);
    // The result must be tested before it is dereferenced. A missing file ends the test at once,
    // so later pieces go unchecked, whereas a reported problem lets the loop go on.
    const auto text = cs::read_text(dir / (name + ".svg"));
    ASSERT_TRUE(text) << "missing";
    const auto problems = cs::find_problems(*text);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    // Rendering into a box of exactly the reference size must fill it.
    const auto image = cs::rasterise(*text, std::max(size.first, size.second));
    ASSERT_TRUE(image);
    // With the longer side as the box, "button" is rendered into 600 and must come out 600x150. A
    // canvas of 600x200 would give a height of 200 and fail.
    EXPECT_EQ(image->w, size.first);
    EXPECT_EQ(image->h, size.second);
    EXPECT_FALSE(cs::fully_transparent(*image));
  }
}
#endif
