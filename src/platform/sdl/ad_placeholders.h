// Draws the desktop build's stand-in ads: clearly marked sample banners at
// the bottom of the screen and a full-screen sample with its countdown.
#pragma once

namespace platform {

class Renderer;
class DesktopAdClient;

void drawAdPlaceholders(Renderer& renderer, const DesktopAdClient& ads, int width, int height);
// A full-screen sample is open: it takes every tap.
bool adCoversScreen(const DesktopAdClient& ads);

}  // namespace platform
