// An invisible cover over the whole screen that takes every tap: shown from
// a tap that leaves the scene until the switch, so a second tap never starts
// a second switch or acts on a scene that is going.
#pragma once

namespace platform {
class Node;
}

namespace Util {

// Above every canvas of the game (story player and pick-up pop-up
// included); the system's ad banner is not part of the scene.
constexpr int kTapCoverSortOrder = 1000;

// A refused scene switch (see Engine::SceneRefused) lowers every such cover,
// so the player is never left under one that swallows every tap.
//
// Shows `cover` (creating it as a child of `owner` on first use; `cover`
// keeps it) or hides it. It lives and dies with `owner`.
void ShowTapCover(platform::Node& owner, platform::Node*& cover, bool on);

// Hides every live tap cover.
void LowerTapCovers();

// The name a tap cover goes by, in code and in layouts.
inline constexpr const char* kTapCoverName = "tapCover";

}  // namespace Util
