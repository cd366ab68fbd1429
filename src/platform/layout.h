// Layouts are data: every scene, room and overlay is a JSON file under
// assets/layouts/. A file holds {"format": 1, "root": NODE}; a NODE may have
//
//   "name", "tag", "active": false,
//   "frame": [x, y, w, h]                  top-left anchored box in parent units
//   "anchors": [x0, y0, x1, y1], "offsets": [left, top, right, bottom]   stretched
//   "anchor": [ax, ay], "pivot": [px, py], "pos": [x, y], "size": [w, h]  (default: fill parent)
//   "rotation": deg, "alpha": 0..1, "interactable": false, "block": true,
//   "image": "Item/item_01" | "" (plain box) | {"picture": ..., "aspect": true},
//   "color": "#RRGGBB" | "#RRGGBBAA",
//   "text": "..." | {"value", "size", "color", "align": left|center|right,
//                    "valign": top|middle|bottom, "spacing"},
//   "tap": "Operation", "Operation(2)", "Operation(1,3)" or "Class.Operation(...)"
//   "scroll": {"position": 1}, "canvas": {"match": 0, "order": 0},
//   "component": "Stage01_04" | "components": [...], "children": [NODE ...],
//   "include": "parts/other"               the root of layouts/parts/other.json here,
//                                          with this node's other keys applied on top
//   "override": {"a/b": {"text": ...}}     keys for objects inside the included layout
//
// Components bind their fields to objects of the same name in their subtree
// and a tap calls the nearest enclosing component that declares the
// operation. Every problem names the file and the JSON path. A file with a
// problem (other than a missing picture) is rejected as a whole: no node of
// it is built into the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
}

namespace platform::layout {

inline constexpr int kFormatVersion = 1;
// Data files are far shallower; a deeper one is a damaged or hostile file.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxNesting = 24;  // nodes inside nodes, across includes

// Why a JSON text nests deeper than kMaxJsonDepth, or nothing. Linear, and
// run before parsing so no loader recurses that deep.
std::optional<std::string> tooDeep(std::string_view jsonText);

// Builds "layouts/<path>.json" under parent, binds its components and runs
// their awake(). Problems are logged; nullptr when the file was rejected.
Node* build(const std::string& path, Node* parent);

// The two halves of build(): the detached, bound tree (nullptr when
// rejected, problems logged), then adding it under parent and running awake().
std::unique_ptr<Node> load(const std::string& path);
Node* attach(std::unique_ptr<Node> root, Node* parent);

// Builds the layout detached and reports every problem without running any
// component: unknown keys, operations, fields, components, pictures, tags.
std::vector<std::string> check(const std::string& path);

// The same for a layout given as text (tests, tools).
std::vector<std::string> checkText(const std::string& jsonText, const std::string& fileName);

// Tags a layout may use ("layouts/tags.json").
const std::vector<std::string>& knownTags();

}  // namespace platform::layout
