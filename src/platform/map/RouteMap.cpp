/*
 * Draws a Picture into a PNG with Cairo. Frame() chooses the world rectangle, Canvas maps it to
 * pixels and owns the Cairo objects, and DrawOn() paints from the ground up to the legend and
 * scale bar before saving. The helpers share one Cairo context, whose colour, line width and dash
 * pattern carry over from one call to the next, so drawing code sets what it needs and switches
 * dashes off after use. Marker, text and line sizes are in pixels and do not grow with the scene.
 */
#include "platform/map/RouteMap.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace zarn::map {

namespace {

struct Bounds {
  // The limits start inverted, so the first Add() sets all four and empty() can tell that no point
  // was added.
  float minX = std::numeric_limits<float>::max(), minZ = minX;
  float maxX = -std::numeric_limits<float>::max(), maxZ = maxX;
  void Add(Point p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  [[nodiscard]] bool empty() const { return minX > maxX; }
};

// What the picture frames: where the player and the enemies went, with a
// margin; a run without a route frames the whole scene.
Bounds Frame(const Picture& p) {
  Bounds b;
  for (Point q : p.route) b.Add(q);
  for (const Mark& m : p.triggers) b.Add(m.at);
  for (const Mark& m : p.deaths) b.Add(m.at);
  for (const Path& e : p.enemies)
    for (Point q : e.points) b.Add(q);
  // Triggers, deaths and enemy paths also count here: the scene's shapes set the frame only when
  // those and the route have no points.
  if (b.empty()) {
    for (const Shape& s : p.shapes)
      for (Point q : s.outline) b.Add(q);
    for (const Shape& s : p.ground)
      for (Point q : s.outline) b.Add(q);
  }
  if (b.empty()) b.Add({0, 0});
  // A 400 by 100 area gets a margin of 32 on each side and becomes 464 by 164. The minimum of 15
  // gives even a single point a 30 by 30 frame, so Canvas never divides by a zero width.
  const float margin = std::max(15.0f, 0.08f * std::max(b.maxX - b.minX, b.maxZ - b.minZ));
  b.Add({b.minX - margin, b.minZ - margin});
  b.Add({b.maxX + margin, b.maxZ + margin});
  return b;
}

class Canvas {
 public:
  Canvas(const Bounds& b, int width) : b_(b) {
    const float w = b.maxX - b.minX, h = b.maxZ - b.minZ;
    // Pixels per metre, the same on both axes. A 464 by 164 frame at width 1600 gives about 3.45
    // and a height of 566. When the minimum height of 200 applies, the extra rows lie below the
    // southern edge.
    scale_ = static_cast<double>(width) / w;
    width_ = width;
    height_ = std::max(200, static_cast<int>(std::lround(h * scale_)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cr_ = cairo_create(surface_);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // The canvas owns two raw Cairo pointers; a copy would release them a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  [[nodiscard]] double X(Point p) const { return (p.x - b_.minX) * scale_; }
  // Image rows run downward while z runs north, so maxZ lands on row 0.
  [[nodiscard]] double Y(Point p) const { return (b_.maxZ - p.z) * scale_; }
  [[nodiscard]] cairo_t* cr() const { return cr_; }
  [[nodiscard]] double scale() const { return scale_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

  void Rgb(double r, double g, double b, double a = 1) { cairo_set_source_rgba(cr_, r, g, b, a); }
  // Only builds the path, as Line() does; the caller sets the colour and then fills or strokes.
  void Polygon(const std::vector<Point>& pts) {
    cairo_new_path(cr_);
    for (std::size_t i = 0; i < pts.size(); ++i)
      (i ? cairo_line_to : cairo_move_to)(cr_, X(pts[i]), Y(pts[i]));
    cairo_close_path(cr_);
  }
  void Line(const std::vector<Point>& pts) {
    cairo_new_path(cr_);
    for (std::size_t i = 0; i < pts.size(); ++i)
      (i ? cairo_line_to : cairo_move_to)(cr_, X(pts[i]), Y(pts[i]));
  }
  void Text(double x, double y, const std::string& s, double size, bool bold = false) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, s.c_str());
  }
  // Text with a light halo, readable over any ground.
  void Label(double x, double y, const std::string& s, double size) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, s.c_str());
    // The halo is stroked first and the letters are filled over its inner half, which leaves about
    // 1.5 pixels of white around them. The line width stays at 3 afterwards.
    Rgb(1, 1, 1, 0.85);
    cairo_set_line_width(cr_, 3);
    cairo_stroke_preserve(cr_);
    Rgb(0.1, 0.1, 0.1);
    cairo_fill(cr_);
  }
  void Save(const std::filesystem::path& file) {
    cairo_surface_flush(surface_);
    // Cairo keeps errors in the surface, so one that could not be created also ends here as a
    // failed write.
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(file.string() + ": cannot write the map");
  }

 private:
  Bounds b_;
  double scale_ = 1;
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Sets the source colour only, so the caller's fill and outline share it.
void GroundColour(Canvas& c, float top) {
  if (top < -0.3f) {
    c.Rgb(0.55, 0.72, 0.86);  // water and the sea floor
  } else if (top < 2.0f) {
    c.Rgb(0.90, 0.86, 0.70);  // beach
  } else {
    // The green darkens from a height of 2 up to 42 and then stays the same; at 22, k is 0.5 and
    // the colour is (0.575, 0.695, 0.5).
    const double k = std::clamp((top - 2.0) / 40.0, 0.0, 1.0);
    c.Rgb(0.70 - 0.25 * k, 0.82 - 0.25 * k, 0.60 - 0.20 * k);
  }
}

// Leaves a closed path around (x, y) in pixels, so callers can fill it, outline it or both.
void Diamond(Canvas& c, double x, double y, double r) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r, y);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r, y);
  cairo_close_path(cr);
}

// Two separate strokes with no area: this path has to be stroked, as a fill would show nothing.
void Cross(Canvas& c, double x, double y, double r) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, x - r, y - r);
  cairo_line_to(cr, x + r, y + r);
  cairo_move_to(cr, x + r, y - r);
  cairo_line_to(cr, x - r, y + r);
}

// A round length near a fifth of the picture.
double ScaleLength(double metresWide) {
  const double want = metresWide / 5;
  double best = 1;
  // Candidates rise as 1, 2, 5, 10, 20, 50 and so on, so the last one that fits is the largest. A
  // picture 464 metres wide wants 92.8 and gets 50; one under 5 metres wide still gets 1.
  for (double base = 1; base < 1e5; base *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (base * m <= want) best = base * m;
  return best;
}

void Legend(Canvas& c, const Picture& p) {
  cairo_t* cr = c.cr();
  const double x0 = c.width() - 264, y0 = 14, row = 22;
  // Must match the number of caption() calls below, since it sets the height of the box: 40 + 6 *
  // 22 = 172 pixels.
  const int rows = 6;
  c.Rgb(1, 1, 1, 0.88);
  cairo_rectangle(cr, x0, y0, 250, 40 + rows * row);
  cairo_fill(cr);
  c.Rgb(0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, x0, y0, 250, 40 + rows * row);
  cairo_stroke(cr);
  c.Rgb(0.1, 0.1, 0.1);
  c.Text(x0 + 10, y0 + 22, p.title, 15, true);
  double y = y0 + 44;
  const double sx = x0 + 22;
  // Ends a row by moving y down, so each symbol has to be drawn before its caption. It also
  // changes the colour, which the next symbol sets again.
  auto caption = [&](const char* s) {
    c.Rgb(0.1, 0.1, 0.1);
    c.Text(x0 + 44, y + 5, s, 13);
    y += row;
  };
  cairo_set_line_width(cr, 3);
  c.Rgb(0.85, 0.1, 0.1);
  cairo_move_to(cr, sx - 10, y);
  cairo_line_to(cr, sx + 10, y);
  cairo_stroke(cr);
  caption("the player's route");
  c.Rgb(0.1, 0.6, 0.1);
  cairo_arc(cr, sx, y, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  c.Rgb(0.1, 0.1, 0.1);
  cairo_rectangle(cr, sx + 6, y - 5, 10, 10);
  cairo_fill(cr);
  caption("start / end");
  c.Rgb(1.0, 0.6, 0.0);
  Diamond(c, sx, y, 7);
  cairo_fill(cr);
  caption("trigger entered (its id)");
  c.Rgb(0.05, 0.05, 0.05);
  cairo_set_line_width(cr, 3);
  Cross(c, sx, y, 6);
  cairo_stroke(cr);
  caption("death");
  c.Rgb(0.5, 0.1, 0.7);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, sx - 10, y);
  cairo_line_to(cr, sx + 10, y);
  cairo_stroke(cr);
  // Without this reset the scale bar, drawn next, would be dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  caption("enemy path");
  c.Rgb(0.62, 0.62, 0.66);
  cairo_rectangle(cr, sx - 9, y - 7, 18, 14);
  cairo_fill(cr);
  caption("graybox (material colour)");
}

void ScaleBar(Canvas& c) {
  cairo_t* cr = c.cr();
  // Width over scale is the picture's width in metres. At 464 metres and 1600 pixels the bar
  // stands for 50 metres and is about 172 pixels long.
  const double metres = ScaleLength(c.width() / c.scale());
  const double px = metres * c.scale();
  const double x = 20, y = c.height() - 24;
  c.Rgb(1, 1, 1, 0.85);
  cairo_rectangle(cr, x - 8, y - 24, px + 90, 36);
  cairo_fill(cr);
  c.Rgb(0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, x, y - 6);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + px, y);
  cairo_line_to(cr, x + px, y - 6);
  cairo_stroke(cr);
  char s[32];
  std::snprintf(s, sizeof s, "%g m", metres);
  c.Text(x + px + 8, y + 4, s, 14, true);
  c.Text(x, y - 10, "north up", 11);
}

}  // namespace

// The drawing itself, apart from the clean-up after it.
void DrawOn(const Picture& p, const std::filesystem::path& file, int width);

// The drawing is a separate function so that its Canvas is destroyed before the caches go: Cairo's
// static data may be reset only when no Cairo objects are in use. Fontconfig is shut down last,
// because Cairo's font caches hold its patterns.
void Draw(const Picture& p, const std::filesystem::path& file, int width) {
  DrawOn(p, file, width);
  // Cairo's text keeps font caches for the life of the process; a tool
  // draws once, so they go now (and the leak checker sees none).
  cairo_debug_reset_static_data();
  FcFini();
}

void DrawOn(const Picture& p, const std::filesystem::path& file, int width) {
  Canvas c(Frame(p), width);
  cairo_t* cr = c.cr();
  // The same blue as low ground in GroundColour(), so places without any shape look like water.
  c.Rgb(0.55, 0.72, 0.86);
  cairo_paint(cr);

  // Ground and graybox together, lowest top first, as seen from above: the
  // sea's plane under the land, a roof over its floor.
  struct Layer {
    const Shape* shape;
    bool ground;
  };
  // Layers point into p and are used only during this call. Ground goes in first and the sort is
  // stable, so a shape level with the ground is drawn over it.
  std::vector<Layer> layers;
  for (const Shape& s : p.ground) layers.push_back({&s, true});
  for (const Shape& s : p.shapes) layers.push_back({&s, false});
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.shape->top < b.shape->top; });
  for (const Layer& l : layers) {
    const Shape& s = *l.shape;
    c.Polygon(s.outline);
    if (l.ground) {
      GroundColour(c, s.top);
      cairo_fill_preserve(cr);
      // A thin outline in the fill's own colour covers the hairline gaps that anti-aliasing leaves
      // between neighbouring triangles.
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
      continue;
    }
    c.Rgb(s.color.r, s.color.g, s.color.b, 0.92);
    cairo_fill_preserve(cr);
    c.Rgb(s.color.r * 0.5, s.color.g * 0.5, s.color.b * 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }

  const double dash[] = {6, 4};
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Path& e : p.enemies) {
    // One point makes no line, though it still counted toward the frame.
    if (e.points.size() < 2) continue;
    c.Line(e.points);
    c.Rgb(0.5, 0.1, 0.7, 0.9);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  if (p.route.size() >= 2) {
    c.Line(p.route);
    // One path is stroked twice: 6 pixels of white, then 3 of red, leaving a light edge of 1.5
    // pixels on each side.
    c.Rgb(1, 1, 1, 0.8);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    c.Rgb(0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // A route of one point has no line but still gets both markers, the end square over the start
  // circle.
  if (!p.route.empty()) {
    c.Rgb(0.1, 0.6, 0.1);
    cairo_arc(cr, c.X(p.route.front()), c.Y(p.route.front()), 7, 0, 2 * M_PI);
    cairo_fill(cr);
    c.Rgb(0.1, 0.1, 0.1);
    cairo_rectangle(cr, c.X(p.route.back()) - 6, c.Y(p.route.back()) - 6, 12, 12);
    cairo_fill(cr);
  }

  for (const Mark& m : p.triggers) {
    Diamond(c, c.X(m.at), c.Y(m.at), 8);
    c.Rgb(1.0, 0.6, 0.0);
    cairo_fill_preserve(cr);
    c.Rgb(0.3, 0.15, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    c.Label(c.X(m.at) + 10, c.Y(m.at) - 6, m.label, 13);
  }
  for (const Mark& m : p.deaths) {
    Cross(c, c.X(m.at), c.Y(m.at), 8);
    c.Rgb(1, 1, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    c.Rgb(0.05, 0.05, 0.05);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Death labels sit below the mark and trigger labels above it, so both can be read when they
    // share a spot.
    if (!m.label.empty()) c.Label(c.X(m.at) + 10, c.Y(m.at) + 16, m.label, 12);
  }

  Legend(c, p);
  ScaleBar(c);
  c.Save(file);
}

}  // namespace zarn::map
