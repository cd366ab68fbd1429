// Small value types shared by the scene tree, layouts and the renderer.
// Coordinates are y-down: (0, 0) is the top-left corner of the parent.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    // "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color> fromHex(std::string_view hex);
};

// Where a node sits inside its parent's rectangle, in the parent's units.
// The anchors pick a point (or a box, when min != max) of the parent; the
// pivot is the node's own reference point; anchoredPosition moves the pivot
// from the anchor reference; sizeDelta is the size beyond the anchor box.
struct RectTransform {
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{0, 0};
    Vec2 pivot{0, 0};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{0, 0};

    Rect resolve(const Rect& parent) const;

    static RectTransform frame(float x, float y, float w, float h);  // top-left anchored box
    static RectTransform stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
};

}  // namespace platform
