#include "platform/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/window/UiOverlay.h"

namespace zarn::window {

namespace {
ImU32 ToIm(const Color& c) {
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

struct Layer {
  const Canvas* canvas;
  int order;
  std::size_t seen;  // scene order, to keep equal orders stable
};

// Canvases that start a drawing layer: root canvases, and nested ones that
// override the sorting.
void FindLayers(const SceneObject& o, bool underCanvas, std::vector<Layer>& out) {
  if (!o.activeSelf()) return;
  bool under = underCanvas;
  if (const auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
    if (!underCanvas || c->overrideSorting) out.push_back({c, c->sortingOrder, out.size()});
    under = true;
  }
  for (const SceneObject* child : o.children()) FindLayers(*child, under, out);
}

struct Painter {
  const UiPaint& p;
  UiStats& stats;
  const Canvas* layer;

  void Visit(const SceneObject& o) {
    if (!o.activeSelf()) return;
    if (const auto* c = o.GetComponent<Canvas>();
        c && c != layer && c->enabled() && c->overrideSorting)
      return;  // drawn as its own layer
    const Rect r = RectTransform::ScreenRectOf(o);
    for (const auto& up : o.components()) {
      if (const auto* img = dynamic_cast<const UIImage*>(up.get())) {
        if (!img->enabled() || img->color.a <= 0) continue;
        Rect fill = r;
        fill.width *= std::clamp(img->fillAmount, 0.0f, 1.0f);
        p.Fill(fill, img->color);
        ++stats.images;
      } else if (const auto* text = dynamic_cast<const UIText*>(up.get())) {
        if (!text->enabled() || text->text().empty() || text->color.a <= 0) continue;
        const float size = static_cast<float>(text->fontSize) * RectTransform::ScaleOf(o);
        p.Text(r, text->text(), size, text->alignment, text->color);
        ++stats.texts;
      }
    }
    for (const SceneObject* child : o.children()) Visit(*child);
  }
};
}  // namespace

void UiPaint::Fill(const Rect& r, const Color& c) const {
  if (r.width <= 0 || r.height <= 0) return;
  list->AddRectFilled({r.xMin(), screenHeight - r.yMax()}, {r.xMax(), screenHeight - r.yMin()},
                      ToIm(c));
}

void UiPaint::Frame(const Rect& r, const Color& c, float thickness) const {
  if (r.width <= 0 || r.height <= 0) return;
  list->AddRect({r.xMin(), screenHeight - r.yMax()}, {r.xMax(), screenHeight - r.yMin()}, ToIm(c),
                0, 0, thickness);
}

void UiPaint::Text(const Rect& r, std::string_view text, float size, TextAnchor align,
                   const Color& c) const {
  if (size <= 0.5f) return;
  // Break into lines that fit the width, then place them as a block.
  struct Line {
    const char* b;
    const char* e;
    float w;
  };
  std::vector<Line> lines;
  const char* s = text.data();
  const char* end = s + text.size();
  const float wrap = std::max(r.width, size);
  const float scale = size / font->FontSize;
  while (s < end) {
    const char* nl = std::find(s, end, '\n');
    const char* cur = s;
    while (cur < nl) {
      const char* brk = font->CalcWordWrapPositionA(scale, cur, nl, wrap);
      if (brk == cur) brk = cur + 1;
      const char* lineEnd = brk;
      while (lineEnd > cur && lineEnd[-1] == ' ') --lineEnd;
      lines.push_back({cur, lineEnd, font->CalcTextSizeA(size, FLT_MAX, 0, cur, lineEnd).x});
      cur = brk;
      while (cur < nl && *cur == ' ') ++cur;
    }
    if (nl == s) lines.push_back({s, s, 0});
    s = nl < end ? nl + 1 : end;
  }
  const int a = static_cast<int>(align);
  const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float blockH = size * static_cast<float>(lines.size());
  const float top = screenHeight - r.yMax();
  float y = row == 0 ? top : row == 1 ? top + (r.height - blockH) * 0.5f : top + r.height - blockH;
  for (const Line& l : lines) {
    const float x = col == 0   ? r.xMin()
                    : col == 1 ? r.xMin() + (r.width - l.w) * 0.5f
                               : r.xMax() - l.w;
    list->AddText(font, size, {x, y}, ToIm(c), l.b, l.e);
    y += size;
  }
}

void PaintUi(Engine& engine, const UiPaint& paint, UiStats& stats) {
  std::vector<Layer> layers;
  for (const auto& scene : engine.scenes().loaded())
    for (const ObjectRef& root : scene->GetRootGameObjects())
      if (const SceneObject* o = root.get()) FindLayers(*o, false, layers);
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.order < b.order; });
  stats.canvases = static_cast<int>(layers.size());
  for (const Layer& l : layers) Painter{paint, stats, l.canvas}.Visit(l.canvas->gameObject());
}

}  // namespace zarn::window
