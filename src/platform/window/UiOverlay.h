#pragma once
// Draws the retained UI of the running scenes with Dear ImGui's draw lists:
// canvases in sorting order, each subtree in hierarchy order (later siblings
// on top), images as tinted rectangles, texts in the UI font at their
// canvas-scaled size, the ad network's interstitial as a full-screen panel
// over everything. ImGui is only the painter here: what is selected, pressed
// or hovered is the UI toolkit's state, fed by the input service.
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct ImDrawList;
struct ImFont;

namespace zarn {
class Engine;
}

namespace zarn::window {

struct UiStats {
  int images = 0;
  int texts = 0;
  int canvases = 0;
};

class UiOverlay {
 public:
  // Needs the window's OpenGL context current. `fontFile` must have the
  // Latin-1 letters (á, é, ñ, ¿, ¡ ...); a missing file falls back to
  // ImGui's own font, which has none of them, with one warning.
  UiOverlay(SDL_Window* window, void* glContext, const std::string& fontFile);
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  // Builds and renders the UI of one frame over what is already drawn.
  void Draw(Engine& engine, int width, int height);
  [[nodiscard]] const UiStats& stats() const { return stats_; }
  [[nodiscard]] bool hasUiFont() const { return uiFont_; }

 private:
  ImFont* font_ = nullptr;
  bool uiFont_ = false;
  UiStats stats_;
};

// The characters of `text` that the UI font, built from `fontFile` as the
// overlay builds it, has no glyph for (they would show as "?"): what the
// game's texts must not use. No GL context needed.
[[nodiscard]] std::u32string MissingUiGlyphs(const std::string& fontFile, std::u32string_view text);

}  // namespace zarn::window
