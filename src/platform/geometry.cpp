/*
 * Turns hex text into colours and anchored layouts into rectangles; frame() and stretch() build
 * transforms that resolve() later places inside a parent.
 */
#include "platform/geometry.h"

#include <cstdlib>
#include <string>

namespace platform {

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        std::string part(hex.substr(1 + i * 2, 2));
        char* end = nullptr;
        long v = std::strtol(part.c_str(), &end, 16);
        // For "1G" strtol stops after one character, so the whole colour is rejected.
        if (end != part.c_str() + 2) return std::nullopt;
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

Rect RectTransform::resolve(const Rect& parent) const {
    const float ax0 = parent.x + anchorMin.x * parent.w, ay0 = parent.y + anchorMin.y * parent.h;
    const float ax1 = parent.x + anchorMax.x * parent.w, ay1 = parent.y + anchorMax.y * parent.h;
    const float w = (ax1 - ax0) + sizeDelta.x;
    const float h = (ay1 - ay0) + sizeDelta.y;
    // Coinciding anchors make the pivot term zero.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

RectTransform RectTransform::frame(float x, float y, float w, float h) {
    RectTransform t;
    t.anchoredPosition = {x, y};
    t.sizeDelta = {w, h};
    return t;
}

RectTransform RectTransform::stretch(float left, float top, float right, float bottom) {
    RectTransform t;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    // With the pivot centred, uneven margins shift the centre by half their difference: left 10
    // and right 30 in a parent 100 wide resolve to width 60, centre 40, so x is 10.
    t.anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {-(left + right), -(top + bottom)};
    return t;
}

}  // namespace platform
