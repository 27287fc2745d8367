#pragma once
// The size of the game's screen in pixels, as the UI lays itself out.
// One size for the whole engine: it is the display's current resolution,
// so a resolution switch in the settings moves every canvas with it.
// Headless default: 1280 x 720. Screen points have their origin at the
// bottom-left corner, x to the right and y up (as the mouse and touches).
namespace zarn::Screen {

[[nodiscard]] int width();
[[nodiscard]] int height();
void SetSize(int width, int height);

}  // namespace zarn::Screen
