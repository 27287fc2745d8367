#pragma once
// Paints the UI toolkit's elements into an ImGui draw list. Screen
// rectangles come from the toolkit in pixels from the bottom-left; ImGui
// counts from the top-left, so every rectangle is flipped on the way.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIText.h"

struct ImDrawList;
struct ImFont;

namespace zarn {
class Engine;
}

namespace zarn::window {

struct UiStats;

struct UiPaint {
  ImDrawList* list = nullptr;
  ImFont* font = nullptr;
  float screenHeight = 0;

  void Fill(const Rect& r, const Color& c, float rounding = 0) const;
  void Frame(const Rect& r, const Color& c, float thickness, float rounding = 0) const;
  // Word-wrapped inside `r`, each line placed by the alignment.
  void Text(const Rect& r, std::string_view text, float size, TextAnchor align,
            const Color& c) const;
};

// Everything under the enabled canvases of the loaded scenes.
void PaintUi(Engine& engine, const UiPaint& paint, UiStats& stats);

}  // namespace zarn::window
