/*
 * Turns the loaded scenes' UI trees into ImGui draw commands. PaintUi gathers the canvases that
 * start a layer, sorts them by order and lets a Painter walk each one's subtree, parents before
 * children. For each object the walk paints images, texts and joysticks in component order, then
 * the extra parts of its control, and counts images and texts in the shared stats. Layout
 * rectangles have y pointing up while ImGui's points down; the UiPaint methods flip rectangles,
 * and code that draws into the list directly flips its own points. Nothing here changes the UI's
 * state.
 */
#include "platform/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/window/UiIcons.h"
#include "platform/window/UiOverlay.h"

namespace zarn::window {

namespace {
// Clamps before scaling, so overbright values cannot spill into the next channel, and turns NaN,
// which is not equal to itself, into 0. Adding 0.5 rounds: 0.5 becomes 128.
ImU32 ToIm(const Color& c) {
  auto b = [](float v) {
    return static_cast<int>(std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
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
  // An inactive object hides its whole subtree, nested canvases with their own sorting included.
  if (!o.activeSelf()) return;
  bool under = underCanvas;
  if (const auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
    // A disabled canvas neither starts a layer nor counts as a parent, so an enabled canvas below
    // it can still start one as a root.
    if (!underCanvas || c->overrideSorting) out.push_back({c, c->sortingOrder, out.size()});
    under = true;
  }
  for (const SceneObject* child : o.children()) FindLayers(*child, under, out);
}

constexpr Color kAccent{1.0f, 0.78f, 0.25f, 1};     // the selection frame
constexpr Color kTrack{0.12f, 0.13f, 0.16f, 0.9f};  // slider and scroll bar grooves
constexpr Color kRow{0.13f, 0.14f, 0.18f, 0.97f};   // drop-down rows
constexpr Color kRowLit{0.3f, 0.34f, 0.45f, 0.97f};

// Moves the colour only: the target takes the alpha of c, so a translucent image stays as
// translucent as it was.
Color Toward(Color c, Color to, float t) {
  return Lerp(c, {to.r, to.g, to.b, c.a}, t);
}

// How a control's own image is tinted for its state.
Color Tint(Color c, SelectionState s) {
  // Highlighted and selected move towards white, pressed darkens to 70 percent, and disabled both
  // darkens and fades. A disabled control of alpha 1 is painted at 0.6.
  switch (s) {
    case SelectionState::Highlighted:
      return Toward(c, {1, 1, 1, 1}, 0.2f);
    case SelectionState::Pressed:
      return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
    case SelectionState::Selected:
      return Toward(c, {1, 1, 1, 1}, 0.3f);
    case SelectionState::Disabled:
      return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.6f};
    default:
      return c;
  }
}

float Luma(const Color& c) {
  // The weights add up to 1, so white gives 1 and the thresholds used with it are fractions of
  // full brightness.
  return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
}

// Whether the control's caption (its first child's text) is dark: the title
// menu colours the caption of the selected button so, and dark on a dark
// face cannot be read.
bool DarkCaption(const SceneObject& o) {
  // The first child that has a text decides, even when that text is disabled or its object
  // inactive; the answer is then false and later children are not looked at.
  for (const SceneObject* child : o.children())
    if (const auto* t = child->GetComponent<UIText>())
      return t->enabled() && child->activeSelf() && Luma(t->color) < 0.45f;
  return false;
}

// The part of `r` from the minimum to `t` along the direction.
Rect Part(const Rect& r, UIDirection d, float t0, float t1) {
  // A reversed direction mirrors the span: 0 to 0.3 becomes 0.7 to 1. Swapping the ends as well
  // keeps the size from going negative.
  if (IsReversed(d)) {
    const float a = 1 - t1;
    t1 = 1 - t0;
    t0 = a;
  }
  if (IsHorizontal(d)) return {r.x + r.width * t0, r.y, r.width * (t1 - t0), r.height};
  return {r.x, r.y + r.height * t0, r.width, r.height * (t1 - t0)};
}

// Paints one layer. It holds references to the caller's paint and stats, so it lives only for the
// walk that PaintUi starts.
struct Painter {
  const UiPaint& p;
  UiStats& stats;
  const Canvas* layer;

  // Adds what a control shows beyond its own image. Needs a non-null sel; Visit passes only active
  // and enabled ones.
  void Controls(const SceneObject& o, const Rect& r, const Selectable* sel) {
    const float scale = RectTransform::ScaleOf(o);
    if (const auto* slider = dynamic_cast<const Slider*>(sel)) {
      const float t = slider->normalizedValue();
      const bool across = IsHorizontal(slider->direction);
      // The groove takes 35 percent of the cross side: a slider 20 high gets a groove of 7 and, at
      // scale 1, a knob of 12.6.
      const float thick = (across ? r.height : r.width) * 0.35f;
      const Rect groove = across ? Rect{r.x, r.center().y - thick / 2, r.width, thick}
                                 : Rect{r.center().x - thick / 2, r.y, thick, r.height};
      p.Fill(groove, kTrack);
      p.Fill(Part(groove, slider->direction, 0, t), {0.55f, 0.62f, 0.8f, 1});
      const float knob = std::max(thick * 1.8f, 8 * scale);
      // An empty span serves as a position: its origin is the point at t, already mirrored for
      // reversed directions.
      const Rect at = Part(r, slider->direction, t, t);
      const Vec2 c = across ? Vec2{at.x, r.center().y} : Vec2{r.center().x, at.y};
      p.Fill({c.x - knob / 2, c.y - knob / 2, knob, knob}, {0.92f, 0.92f, 0.95f, 1});
    } else if (const auto* bar = dynamic_cast<const Scrollbar*>(sel)) {
      p.Fill(r, kTrack);
      // At least 5 percent, so the handle stays visible on very long lists. The value moves it
      // through what is left: size 0.2 and value 0.5 cover 0.4 to 0.6.
      const float size = std::clamp(bar->size, 0.05f, 1.0f);
      const float start = std::clamp(bar->value, 0.0f, 1.0f) * (1 - size);
      p.Fill(Part(r, bar->direction, start, start + size), {0.6f, 0.63f, 0.7f, 1});
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(sel)) {
      // Toggles with a checkmark graphic show it themselves.
      if (!toggle->graphic && !o.GetComponent<DropdownItem>()) {
        // The box is 70 percent of the shorter side, and its left margin equals the space above
        // and below it when the row is wider than high.
        const float box = std::min(r.height, r.width) * 0.7f;
        const Rect b{r.x + (r.height - box) / 2, r.center().y - box / 2, box, box};
        p.Frame(b, {0.9f, 0.9f, 0.9f, 1}, std::max(1.0f, 2 * scale));
        if (toggle->isOn)
          p.Fill({b.x + box * 0.25f, b.y + box * 0.25f, box * 0.5f, box * 0.5f}, kAccent);
      }
    } else if (dynamic_cast<const Dropdown*>(sel)) {
      const float h = r.height * 0.25f;
      // These points go straight into the draw list, so y is flipped here; the larger y of the
      // third point makes the arrow point down.
      const float cx = r.xMax() - r.height * 0.5f, cy = p.screenHeight - r.center().y;
      p.list->AddTriangleFilled({cx - h, cy - h * 0.5f}, {cx + h, cy - h * 0.5f},
                                {cx, cy + h * 0.6f}, IM_COL32(230, 230, 230, 255));
    }
    // Comes after the control's own parts so that the frame lies over them. On icon buttons it
    // takes half the shorter side as its radius, to follow their round edge.
    if (sel->currentSelectionState() == SelectionState::Selected) {
      const auto* img = o.GetComponent<UIImage>();
      const float round = img && IsUiIcon(img->sprite) ? std::min(r.width, r.height) / 2 : 0;
      p.Frame(r, kAccent, std::max(2.0f, 3 * scale), round);
    }
  }

  // A round button with its icon. The face is the image's colour; the ink
  // stands out from it. Its states must read at a glance on a phone: a
  // pressed button lights up and its icon sinks, a disabled one fades.
  void IconButton(const Rect& r, const UIImage& img, SelectionState s) {
    const float side = std::min(r.width, r.height);
    // Nothing readable fits into a pixel, and collapsed layouts can give such rectangles.
    if (side <= 1) return;
    Color face = img.color;
    Color ink =
        Luma(face) > 0.5f ? Color{0.08f, 0.08f, 0.1f, 0.95f} : Color{0.94f, 0.94f, 0.96f, 0.95f};
    // The rim is a share of the ink's alpha, the glyph a share of the button's shorter side.
    float rim = 0.45f, glyph = 0.56f;
    switch (s) {
      case SelectionState::Highlighted:
        face = Toward(face, {1, 1, 1, 1}, 0.15f);
        rim = 0.8f;
        break;
      case SelectionState::Pressed:
        // The ink was chosen from the unpressed face, so this moves a dark face towards light and
        // a light one towards dark.
        face = Toward(face, ink, 0.45f);
        // A nearly transparent button would hardly show the press otherwise. The icon below
        // shrinks from 0.56 to about 0.49 of the side.
        face.a = std::max(face.a, 0.75f);
        rim = 1;
        glyph *= 0.88f;
        break;
      case SelectionState::Disabled:
        face.a *= 0.5f;
        ink.a *= 0.35f;
        rim = 0.2f;
        break;
      default:
        break;
    }
    p.Fill(r, face, side / 2);
    p.Frame(r, {ink.r, ink.g, ink.b, ink.a * rim}, std::clamp(side * 0.035f, 1.5f, 4.0f), side / 2);
    // Opaque even on a translucent button: these parts are painted over the ink, which would shine
    // through.
    const Color cut{face.r, face.g, face.b, 1};
    DrawUiIcon(*p.list, img.sprite, {r.center().x, p.screenHeight - r.center().y}, side * glyph,
               ToIm(ink), ToIm(cut));
  }

  // Pictures are content the game does not ship: a leaf image shows its
  // picture's name, framed, so that a screen still reads.
  void Placeholder(const Rect& r, const UIImage& img, const Color& col) {
    // The ink contrasts with the colour actually painted, tint included, and shares its alpha so
    // that the name fades with the image.
    const float luma = Luma(col);
    const Color ink =
        luma > 0.5f ? Color{0.1f, 0.1f, 0.12f, col.a} : Color{0.9f, 0.9f, 0.9f, col.a};
    p.Frame(r, {ink.r, ink.g, ink.b, ink.a * 0.4f}, 1);
    // Text under 8 pixels is left out as unreadable: a rectangle 20 high would give 6, so it gets
    // just the frame.
    const float size = std::min(r.height * 0.3f, 18 * RectTransform::ScaleOf(img.gameObject()));
    if (size >= 8)
      p.Text(r, img.sprite, size, TextAnchor::MiddleCenter, {ink.r, ink.g, ink.b, ink.a * 0.6f});
  }

  void Joystick(const zarn::Joystick& j, const Rect& r) {
    const float radius = std::min(r.width, r.height) * 0.5f;
    const ImVec2 c{r.center().x, p.screenHeight - r.center().y};
    // Held, the ring lights so that the thumb knows it has the stick.
    const bool held = j.pressed();
    p.list->AddCircleFilled(c, radius, IM_COL32(255, 255, 255, held ? 60 : 40), 32);
    p.list->AddCircle(c, radius, IM_COL32(255, 255, 255, held ? 200 : 110), 32, held ? 3 : 2);
    // The knob's centre travels 60 percent of the radius and the knob itself takes 40, so a
    // direction of length 1 brings it exactly to the ring. Its y is subtracted below because
    // ImGui's points down.
    const Vec2 d = j.Direction() * radius * 0.6f;
    p.list->AddCircleFilled({c.x + d.x, c.y - d.y}, radius * 0.4f, IM_COL32(255, 255, 255, 120),
                            24);
  }

  void Visit(const SceneObject& o) {
    if (!o.activeSelf()) return;
    // The comparison with layer lets the canvas that started this walk through; without it such a
    // nested canvas would be skipped in its own layer as well.
    if (const auto* c = o.GetComponent<Canvas>();
        c && c != layer && c->enabled() && c->overrideSorting)
      return;  // drawn as its own layer
    const Rect r = RectTransform::ScreenRectOf(o);
    const Selectable* sel = o.GetComponent<Selectable>();
    // A control that is switched off counts as none: its image keeps its plain colour and Controls
    // adds nothing.
    if (sel && !sel->isActiveAndEnabled()) sel = nullptr;
    const SelectionState state = sel ? sel->currentSelectionState() : SelectionState::Normal;
    const bool row = o.GetComponent<DropdownItem>() != nullptr;
    // Components paint in their order on the object, so a text listed after an image lies over it.
    for (const auto& up : o.components()) {
      if (const auto* img = dynamic_cast<const UIImage*>(up.get())) {
        if (!img->enabled()) continue;
        // Tested before the icons, because markers are in the icon table too and would otherwise
        // get a round button behind them.
        if (IsUiMarker(img->sprite)) {
          if (img->color.a > 0)
            DrawUiIcon(*p.list, img->sprite, {r.center().x, p.screenHeight - r.center().y},
                       std::min(r.width, r.height), ToIm(img->color), 0);
          ++stats.images;
          continue;
        }
        if (IsUiIcon(img->sprite) && !row) {
          IconButton(r, *img, state);
          ++stats.images;
          continue;
        }
        // Drop-down rows are built plain white by the toolkit: paint them as a list.
        Color col = row ? (state == SelectionState::Selected || state == SelectionState::Highlighted
                               ? kRowLit
                               : kRow)
                        : img->color;
        // A dark face under a dark caption is replaced by a light grey in the highlighted,
        // selected and pressed states. The test uses the tinted colour, since that is what the
        // caption would lie on.
        if (sel && !row) {
          col = Tint(col, state);
          if (state != SelectionState::Normal && state != SelectionState::Disabled &&
              Luma(col) < 0.45f && DarkCaption(o))
            col = state == SelectionState::Pressed ? Color{0.7f, 0.72f, 0.75f, 1}
                                                   : Color{0.86f, 0.88f, 0.9f, 1};
        }
        // Invisible images paint nothing and are not counted.
        if (col.a <= 0) continue;
        Rect fill = r;
        // The fill is cut from the right: an amount of 0.25 on a width of 200 paints the left 50.
        fill.width *= std::clamp(img->fillAmount, 0.0f, 1.0f);
        p.Fill(fill, col);
        // Only leaves are labelled, since a name on a panel would run beneath its children.
        if (!img->sprite.empty() && o.children().empty()) Placeholder(r, *img, col);
        ++stats.images;
      } else if (const auto* text = dynamic_cast<const UIText*>(up.get())) {
        if (!text->enabled() || text->text().empty() || text->color.a <= 0) continue;
        const float size = static_cast<float>(text->fontSize) * RectTransform::ScaleOf(o);
        p.Text(r, text->text(), size, text->alignment, text->color);
        ++stats.texts;
      } else if (const auto* joy = dynamic_cast<const zarn::Joystick*>(up.get())) {
        if (joy->isActiveAndEnabled()) Joystick(*joy, r);
      }
    }
    // Controls come after the object's own image, which would cover them, and before the children,
    // which may lie on top.
    if (sel && !row) Controls(o, r, sel);
    for (const SceneObject* child : o.children()) Visit(*child);
  }
};
}  // namespace

void UiPaint::Fill(const Rect& r, const Color& c, float rounding) const {
  if (r.width <= 0 || r.height <= 0) return;
  // The upper edge in the layout becomes the smaller y: on a screen 1000 high, 100 to 300 turns
  // into 700 to 900.
  list->AddRectFilled({r.xMin(), screenHeight - r.yMax()}, {r.xMax(), screenHeight - r.yMin()},
                      ToIm(c), rounding);
}

void UiPaint::Frame(const Rect& r, const Color& c, float thickness, float rounding) const {
  // Without area there is nothing to outline, as with Fill.
  if (r.width <= 0 || r.height <= 0) return;
  list->AddRect({r.xMin(), screenHeight - r.yMax()}, {r.xMax(), screenHeight - r.yMin()}, ToIm(c),
                rounding, 0, thickness);
}

void UiPaint::Text(const Rect& r, std::string_view text, float size, TextAnchor align,
                   const Color& c) const {
  // Sizes this small come from layouts scaled to almost nothing and would be unreadable.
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
  // At least one font size wide, so that a very narrow rectangle still leaves room for about a
  // character per line.
  const float wrap = std::max(r.width, size);
  // ImGui wraps in the font's own size: text at 20 from a font of 40 gives a scale of 0.5.
  const float scale = size / font->FontSize;
  while (s < end) {
    const char* nl = std::find(s, end, '\n');
    const char* cur = s;
    while (cur < nl) {
      const char* brk = font->CalcWordWrapPositionA(scale, cur, nl, wrap);
      // Forces progress, as a break at the start would repeat this loop without end.
      if (brk == cur) brk = cur + 1;
      const char* lineEnd = brk;
      while (lineEnd > cur && lineEnd[-1] == ' ') --lineEnd;
      // Measured without trailing spaces, which would push centred and right-aligned lines to the
      // left.
      lines.push_back({cur, lineEnd, font->CalcTextSizeA(size, FLT_MAX, 0, cur, lineEnd).x});
      cur = brk;
      while (cur < nl && *cur == ' ') ++cur;
    }
    // Keeps blank lines, so two newlines in a row leave a gap. A newline at the very end adds no
    // line.
    if (nl == s) lines.push_back({s, s, 0});
    s = nl < end ? nl + 1 : end;
  }
  // Relies on the enum listing three columns for each row: value 5 gives column 2 and row 1, right
  // and middle.
  const int a = static_cast<int>(align);
  const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float blockH = size * static_cast<float>(lines.size());
  const float top = screenHeight - r.yMax();
  // Three lines of 20 in a rectangle 100 high start 20 below its top when centred. A block taller
  // than the rectangle runs over its edges, as the text is not clipped to it.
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
  // Layers of all loaded scenes go into one list, so a canvas can sort between those of another
  // scene.
  for (const auto& scene : engine.scenes().loaded())
    for (const ObjectRef& root : scene->GetRootGameObjects())
      if (const SceneObject* o = root.get()) FindLayers(*o, false, layers);
  // Stable, so canvases of equal order keep the order in which they were found and later ones
  // paint on top.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.order < b.order; });
  // Counts layers, not components: a nested canvas without its own sorting is painted within its
  // parent's and adds nothing.
  stats.canvases = static_cast<int>(layers.size());
  for (const Layer& l : layers) Painter{paint, stats, l.canvas}.Visit(l.canvas->gameObject());
}

}  // namespace zarn::window
