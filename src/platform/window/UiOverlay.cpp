/*
 * Sets up Dear ImGui for one window and uses it to paint the game's UI and, above that, the ad
 * panel. The constructor makes the context, adds the font and starts the SDL and OpenGL backends;
 * Draw then runs one complete ImGui frame per call, and the destructor takes everything down in
 * reverse. The glyph check shares the font set-up, so its answer holds for what the overlay shows.
 */
#include "platform/window/UiOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/window/UiPainter.h"

namespace zarn::window {

namespace {
// Latin-1 carries every Spanish letter and sign; the punctuation block has
// the dashes, quotes and ellipsis texts are written with; the geometric
// shapes the HUD's signs (the camera's record dot "●").
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x25A0, 0x25FF, 0};
constexpr float kAtlasSize = 40;  // drawn smaller and larger by scaling

// Gives null for a missing file before ImGui tries to load it. ImGui keeps the pointer to the
// glyph ranges until the atlas is built, so they must remain static.
ImFont* AddUiFont(ImFontAtlas& atlas, const std::string& fontFile) {
  if (!std::filesystem::exists(fontFile)) return nullptr;
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  cfg.OversampleV = 2;
  return atlas.AddFontFromFileTTF(fontFile.c_str(), kAtlasSize, &cfg, kRanges);
}

void PaintAd(const UiPaint& p, int width, int height) {
  auto* ads = ads::AdService::tryGet();
  if (!ads || !ads->network().overlayVisible()) return;
  const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  // Fully opaque, so nothing of the game shows around the card. At height 1000 the card spans 300
  // to 700.
  p.Fill(screen, {0.02f, 0.02f, 0.03f, 1});
  const float h = static_cast<float>(height);
  const Rect card{screen.width * 0.2f, h * 0.3f, screen.width * 0.6f, h * 0.4f};
  p.Fill(card, {0.16f, 0.17f, 0.2f, 1});
  p.Frame(card, {0.9f, 0.75f, 0.2f, 1}, 3);
  p.Text(card, "Ad\nAnuncio", h * 0.08f, TextAnchor::MiddleCenter, {1, 1, 1, 1});
}
}  // namespace

UiOverlay::UiOverlay(SDL_Window* window, void* glContext, const std::string& fontFile) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null keeps ImGui from writing its settings file; the next line does the same for its log.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The game's UI is driven by its own event system; ImGui only paints.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  font_ = AddUiFont(*io.Fonts, fontFile);
  // Taken before the fallback replaces the null, so hasUiFont tells whether the requested font was
  // loaded.
  uiFont_ = font_ != nullptr;
  if (!font_) {
    log::Warn("UI font " + fontFile +
              " not found: texts lose their accents (install fonts-dejavu-core)");
    ImFontConfig fallback;
    fallback.SizePixels = kAtlasSize / 2;
    font_ = io.Fonts->AddFontDefault(&fallback);
  }
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiOverlay::~UiOverlay() {
  // The backends keep their data in the ImGui context, so it goes last. The OpenGL context must
  // still be current here.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void UiOverlay::Draw(Engine& engine, int width, int height) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The toolkit lays out in drawable pixels; so does the painter.
  ImGuiIO& io = ImGui::GetIO();
  // The SDL backend has just set these from the window, whose units can differ from pixels. The
  // override must come after it and before ImGui::NewFrame, which reads them.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();

  stats_ = {};
  const UiPaint ui{ImGui::GetBackgroundDrawList(), font_, static_cast<float>(height)};
  PaintUi(engine, ui, stats_);
  // ImGui renders the foreground list after the background list, which puts the ad over the UI.
  const UiPaint top{ImGui::GetForegroundDrawList(), font_, static_cast<float>(height)};
  PaintAd(top, width, height);

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

std::u32string MissingUiGlyphs(const std::string& fontFile, std::u32string_view text) {
  ImFontAtlas atlas;
  ImFont* font = AddUiFont(atlas, fontFile);
  std::u32string missing;
  // Without a usable font the whole text counts as missing, repeats included; otherwise a
  // character is listed once, in order of first use.
  if (!font || !atlas.Build()) return std::u32string(text);
  // Code points above 0xFFFF are caught before the cast, which would cut them down with a 16-bit
  // ImWchar: 0x1F600 would be looked up as 0xF600.
  for (const char32_t c : text)
    if (c > 0xFFFF || !font->FindGlyphNoFallback(static_cast<ImWchar>(c)))
      if (missing.find(c) == std::u32string::npos) missing += c;
  return missing;
}

}  // namespace zarn::window
