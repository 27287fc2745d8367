/*
 * Paints small vector icons by sprite name into an ImGui draw list. A constant table pairs each
 * name with a drawing function, and the name list, the two tests and the painter all work from
 * that table. To draw, the sprite is looked up, a Pen is set up for the target square, and the
 * function places its shapes in unit coordinates that the Pen turns into pixels. Shapes painted
 * later cover earlier ones, so the order of calls inside an icon matters.
 */
#include "platform/window/UiIcons.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace zarn::window {

namespace {

// An icon is drawn on a square from -1 to 1 each way (y down, as ImGui
// counts), mapped onto the button.
struct Pen {
  // Borrowed, so a Pen must not outlive the draw list; DrawUiIcon makes one for a single call.
  ImDrawList& list;
  ImVec2 c;
  float half;
  ImU32 ink;
  ImU32 face;

  [[nodiscard]] ImVec2 P(float x, float y) const { return {c.x + x * half, c.y + y * half}; }
  // Widths scale with the icon but never drop below 1.5 pixels, so strokes stay visible on small
  // buttons.
  [[nodiscard]] float W(float w) const { return std::max(1.5f, w * half); }

  void Line(float x0, float y0, float x1, float y1, float w) const {
    list.AddLine(P(x0, y0), P(x1, y1), ink, W(w));
  }
  void Poly(std::initializer_list<ImVec2> pts, float w) const {
    std::array<ImVec2, 8> out{};
    int n = 0;
    // Points past the eighth are dropped; an icon that needs more has to enlarge the array.
    for (const ImVec2& p : pts)
      if (n < static_cast<int>(out.size())) out[static_cast<std::size_t>(n++)] = P(p.x, p.y);
    list.AddPolyline(out.data(), n, ink, ImDrawFlags_None, W(w));
  }
  void Box(float x0, float y0, float x1, float y1, float round = 0) const {
    // The corner radius is in icon units like the coordinates, hence the scaling by half.
    list.AddRectFilled(P(x0, y0), P(x1, y1), ink, round * half);
  }
  void Disc(float x, float y, float r) const { Disc(x, y, r, ink); }
  void Disc(float x, float y, float r, ImU32 col) const {
    list.AddCircleFilled(P(x, y), r * half, col, 24);
  }
  void Ring(float x, float y, float r, float w) const {
    list.AddCircle(P(x, y), r * half, ink, 32, W(w));
  }
  void Tri(float x0, float y0, float x1, float y1, float x2, float y2) const {
    list.AddTriangleFilled(P(x0, y0), P(x1, y1), P(x2, y2), ink);
  }
};

constexpr float kStroke = 0.16f;

void Pause(const Pen& p) {
  p.Box(-0.45f, -0.55f, -0.13f, 0.55f, 0.06f);
  p.Box(0.13f, -0.55f, 0.45f, 0.55f, 0.06f);
}

void Close(const Pen& p) {
  p.Line(-0.5f, -0.5f, 0.5f, 0.5f, kStroke * 1.2f);
  p.Line(-0.5f, 0.5f, 0.5f, -0.5f, kStroke * 1.2f);
}

// A figure in stride.
void Run(const Pen& p) {
  p.Disc(0.22f, -0.66f, 0.17f);
  p.Line(0.1f, -0.42f, -0.08f, 0.1f, kStroke);
  p.Poly({{-0.08f, 0.1f}, {0.3f, 0.32f}, {0.22f, 0.72f}}, kStroke);
  p.Poly({{-0.08f, 0.1f}, {-0.32f, 0.42f}, {-0.66f, 0.36f}}, kStroke);
  p.Poly({{0.06f, -0.32f}, {0.38f, -0.12f}, {0.6f, -0.34f}}, kStroke * 0.85f);
  p.Poly({{0.06f, -0.32f}, {-0.28f, -0.2f}, {-0.44f, 0.06f}}, kStroke * 0.85f);
}

// Down to the floor, and up off it.
void Crouch(const Pen& p) {
  p.Poly({{-0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}}, kStroke * 1.1f);
  p.Box(-0.6f, 0.34f, 0.6f, 0.5f, 0.05f);
}

void Jump(const Pen& p) {
  p.Poly({{-0.5f, 0.02f}, {0, -0.48f}, {0.5f, 0.02f}}, kStroke * 1.1f);
  p.Box(-0.6f, 0.34f, 0.6f, 0.5f, 0.05f);
}

// An open hand.
void Use(const Pen& p) {
  p.Box(-0.42f, -0.08f, 0.36f, 0.66f, 0.2f);
  constexpr std::array<std::array<float, 2>, 4> kFingers{
      {{-0.33f, -0.42f}, {-0.12f, -0.62f}, {0.09f, -0.58f}, {0.28f, -0.36f}}};
  // Each entry is a finger's centre line and its top. The fingers run down to 0.1, past the palm's
  // upper edge at -0.08, so that no gap shows between them.
  for (const auto& f : kFingers) p.Box(f[0] - 0.085f, f[1], f[0] + 0.085f, 0.1f, 0.085f);
  p.list.AddQuadFilled(p.P(-0.42f, 0.12f), p.P(-0.76f, -0.12f), p.P(-0.66f, -0.24f),
                       p.P(-0.3f, 0.0f), p.ink);
}

void Camera(const Pen& p) {
  p.Box(-0.32f, -0.56f, 0.12f, -0.3f, 0.06f);
  p.Box(-0.72f, -0.36f, 0.72f, 0.5f, 0.14f);
  // The lens is cut out by painting over the body in the face colour, so it must follow the body's
  // box and precede the ring.
  p.Disc(0, 0.07f, 0.31f, p.face);
  p.Ring(0, 0.07f, 0.2f, kStroke * 0.7f);
}

// The red dot of a camera recording.
void Record(const Pen& p) {
  // The red is fixed but its alpha comes from the ink, so the dot fades along with the rest of a
  // disabled button.
  const ImU32 red = IM_COL32(225, 45, 45, (p.ink >> IM_COL32_A_SHIFT) & 0xFF);
  p.Disc(0, 0, 0.48f, red);
  p.Ring(0, 0, 0.64f, kStroke * 0.5f);
}

// Cross hairs.
void Fire(const Pen& p) {
  p.Ring(0, 0, 0.48f, kStroke * 0.8f);
  // Each hair runs from 0.24 to 0.78 and so crosses the ring at 0.48, leaving the middle free for
  // the dot.
  p.Line(0, -0.78f, 0, -0.24f, kStroke * 0.8f);
  p.Line(0, 0.24f, 0, 0.78f, kStroke * 0.8f);
  p.Line(-0.78f, 0, -0.24f, 0, kStroke * 0.8f);
  p.Line(0.24f, 0, 0.78f, 0, kStroke * 0.8f);
  p.Disc(0, 0, 0.1f);
}

// A circling arrow, clockwise, its head at the gap.
void Reload(const Pen& p) {
  constexpr float kPi = 3.14159265f;
  // From -27 to 234 degrees, which leaves a gap of 99. Growing angles turn clockwise on screen
  // because y points down.
  const float a0 = -0.15f * kPi, a1 = 1.3f * kPi, r = 0.52f;
  p.list.PathArcTo(p.c, r * p.half, a0, a1, 28);
  p.list.PathStroke(p.ink, ImDrawFlags_None, p.W(kStroke));
  const float ex = std::cos(a1) * r, ey = std::sin(a1) * r;
  const float tx = -std::sin(a1), ty = std::cos(a1);  // along the arc
  const float nx = std::cos(a1), ny = std::sin(a1);   // outwards
  constexpr float kHead = 0.3f;
  // The tip lies 0.42 beyond the arc's end along the tangent; the base reaches 0.3 to either side
  // of it, wider than the stroke.
  p.Tri(ex + tx * kHead * 1.4f, ey + ty * kHead * 1.4f, ex + nx * kHead, ey + ny * kHead,
        ex - nx * kHead, ey - ny * kHead);
}

// Two arrows each way: the next weapon.
void Weapon(const Pen& p) {
  p.Line(-0.62f, -0.26f, 0.36f, -0.26f, kStroke);
  p.Tri(0.66f, -0.26f, 0.3f, -0.52f, 0.3f, 0.0f);
  p.Line(0.62f, 0.26f, -0.36f, 0.26f, kStroke);
  p.Tri(-0.66f, 0.26f, -0.3f, 0.0f, -0.3f, 0.52f);
}

// The game's mark: a saucer over its beam.
void Saucer(const Pen& p) {
  std::array<ImVec2, 24> rim{};
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(rim.size());
    rim[i] = p.P(std::cos(a) * 0.78f, -0.12f + std::sin(a) * 0.2f);
  }
  // The beam keeps the ink's colour at a quarter of its alpha: 255 becomes 63.
  p.list.AddQuadFilled(p.P(-0.2f, 0.0f), p.P(0.2f, 0.0f), p.P(0.5f, 0.8f), p.P(-0.5f, 0.8f),
                       (p.ink & ~IM_COL32_A_MASK) | (((p.ink >> IM_COL32_A_SHIFT) & 0xFF) / 4)
                                                        << IM_COL32_A_SHIFT);
  // With y down, the angles from pi to two pi are the upper half of the circle, which makes the
  // dome.
  p.list.PathArcTo(p.P(0, -0.2f), 0.36f * p.half, 3.14159265f, 6.2831853f, 16);
  p.list.PathFillConvex(p.ink);
  // Painted after the dome so that the hull covers its flat base; the lights in the face colour
  // then go on top.
  p.list.AddConvexPolyFilled(rim.data(), static_cast<int>(rim.size()), p.ink);
  for (const float x : {-0.5f, -0.17f, 0.17f, 0.5f}) p.Disc(x, -0.1f, 0.06f, p.face);
}

// The mission target's marker: a map pin.
void Waypoint(const Pen& p) {
  // The stroke covers radii from 0.26 to 0.46. Markers are drawn with a face of 0, so the hollow
  // around the dot is simply left unpainted instead of being cut out.
  p.Ring(0, -0.3f, 0.36f, 0.2f);
  p.Tri(-0.34f, -0.12f, 0.34f, -0.12f, 0, 0.86f);
  p.Disc(0, -0.3f, 0.12f);
}

struct Icon {
  std::string_view name;
  void (*draw)(const Pen&);
};

// The count must match the entries: with too few the table still compiles, but the spare slots
// hold a null draw function.
constexpr std::array<Icon, 13> kIcons{{
    {"icon_pause", Pause},
    {"icon_close", Close},
    {"icon_run", Run},
    {"icon_crouch", Crouch},
    {"icon_jump", Jump},
    {"icon_use", Use},
    {"icon_camera", Camera},
    {"icon_record", Record},
    {"icon_fire", Fire},
    {"icon_reload", Reload},
    {"icon_weapon", Weapon},
    {"icon_saucer", Saucer},
    {"mark_waypoint", Waypoint},
}};

// Built from the table at compile time, so a new icon appears in the list of names by itself.
constexpr std::array<std::string_view, kIcons.size()> kNames = [] {
  std::array<std::string_view, kIcons.size()> n{};
  for (std::size_t i = 0; i < kIcons.size(); ++i) n[i] = kIcons[i].name;
  return n;
}();

// The result points into the constant table and stays valid for the whole run; null means that the
// name is unknown.
const Icon* Find(std::string_view name) {
  const auto* it =
      std::find_if(kIcons.begin(), kIcons.end(), [&](const Icon& i) { return i.name == name; });
  return it == kIcons.end() ? nullptr : it;
}

}  // namespace

std::span<const std::string_view> UiIconNames() {
  // The span views static storage, so callers may keep it.
  return kNames;
}

bool IsUiIcon(std::string_view sprite) {
  return Find(sprite) != nullptr;
}

bool IsUiMarker(std::string_view sprite) {
  // The prefix alone is not enough: a name that starts like a marker but has no entry must not be
  // taken for one.
  return sprite.starts_with("mark_") && IsUiIcon(sprite);
}

bool DrawUiIcon(ImDrawList& list, std::string_view sprite, const ImVec2& centre, float size,
                unsigned ink, unsigned face) {
  const Icon* icon = Find(sprite);
  if (!icon || size <= 0) return false;
  // A size of 100 gives a half of 50, so x = 0.5 lands 25 pixels right of the centre.
  icon->draw(Pen{list, centre, size * 0.5f, ink, face});
  return true;
}

}  // namespace zarn::window
