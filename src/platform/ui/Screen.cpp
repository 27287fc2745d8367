/*
 * Forwards to Display, which holds the resolution; a resize keeps the current full-screen mode.
 */
#include "platform/ui/Screen.h"

#include "platform/render/Display.h"

namespace zarn::Screen {

int width() {
  return Display::width();
}
int height() {
  return Display::height();
}
void SetSize(int width, int height) {
  Display::SetResolution(width, height, Display::fullScreen());
}

}  // namespace zarn::Screen
