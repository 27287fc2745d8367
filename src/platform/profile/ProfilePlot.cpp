// The profile as a picture: game time across, frame time up. Each pixel
// column stands for the frames that fall in it and shows the slowest of
// them, stacked by subsystem, so that a spike reads as the subsystem that
// made it; a dark line follows the column's median frame. Scene loads are
// dashed lines with the scene's name: their frames are left out of the
// scale (a load may take a second) and their time is written by the line.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/profile/FrameProfile.h"

namespace zarn::profile {

namespace {

struct Rgb {
  double r, g, b;
};
// By Subsystem: logic, physics, navigation, routines, other.
constexpr Rgb kColours[kSubsystems] = {
    {0.20, 0.45, 0.80}, {0.90, 0.45, 0.10}, {0.25, 0.65, 0.30},
    {0.60, 0.30, 0.70}, {0.60, 0.60, 0.60},
};

std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// A step of 1, 2 or 5 times a power of ten giving about `ticks` divisions of `span`.
double NiceStep(double span, int ticks) {
  if (!(span > 0)) return 1;
  const double raw = span / ticks;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * p >= raw) return m * p;
  return 10 * p;
}

std::string Millis(double ms) {
  if (ms == 0) return "0 ms";
  if (ms >= 100) return Format("%.0f ms", ms);
  if (ms >= 10) return Format("%.1f ms", ms);
  if (ms >= 1) return Format("%.2f ms", ms);
  return Format("%.3f ms", ms);
}

std::string SecondsLabel(double s, double step) {
  if (step >= 1) return Format("%.0f s", s);
  if (step >= 0.1) return Format("%.1f s", s);
  return Format("%.2f s", s);
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

class Page {
 public:
  Page(int width, int height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
  }
  ~Page() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  [[nodiscard]] cairo_t* cr() const { return cr_; }
  void Colour(Rgb c, double a = 1) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, a); }
  void Grey(double v, double a = 1) { cairo_set_source_rgba(cr_, v, v, v, a); }
  void Font(double size, bool bold = false) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }
  [[nodiscard]] double TextWidth(const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.x_advance;
  }
  // Text at (x, y) on its baseline; `align` 0 left, 0.5 centred, 1 right.
  void Text(double x, double y, const std::string& s, double align = 0) {
    cairo_move_to(cr_, x - align * TextWidth(s), y);
    cairo_show_text(cr_, s.c_str());
  }
  void Save(const std::filesystem::path& file) {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(file.string() + ": cannot write the profile");
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

namespace {
void DrawOn(const std::vector<FrameProfile::Frame>& frames,
            const std::vector<FrameProfile::Load>& loads, const std::string& title,
            const std::filesystem::path& file, int width);

// Cairo's text keeps font caches for the life of the process; a run draws
// once, so they go when the drawing is done, written or not (and the leak
// checker sees none).
struct FontCachesGo {
  ~FontCachesGo() {
    cairo_debug_reset_static_data();
    FcFini();
  }
};
}  // namespace

void Draw(const std::vector<FrameProfile::Frame>& frames,
          const std::vector<FrameProfile::Load>& loads, const std::string& title,
          const std::filesystem::path& file, int width) {
  const FontCachesGo clean;
  DrawOn(frames, loads, title, file, width);
}

namespace {
void DrawOn(const std::vector<FrameProfile::Frame>& frames,
            const std::vector<FrameProfile::Load>& loads, const std::string& title,
            const std::filesystem::path& file, int width) {
  const int height = width * 9 / 20;
  Page page(width, height);
  cairo_t* cr = page.cr();
  const double left = 84, right = width - 24.0, top = 92, bottom = height - 58.0;
  const double plotW = right - left, plotH = bottom - top;

  // The scale: game time from the first frame to the last; frame time up to
  // a little over the slowest frame that is not a scene load's.
  double t0 = frames.empty() ? 0 : frames.front().time;
  double t1 = frames.empty() ? 1 : frames.back().time;
  if (!(t1 > t0)) t1 = t0 + 1;
  std::vector<double> steady;
  steady.reserve(frames.size());
  for (const auto& f : frames)
    if (!f.load) steady.push_back(f.total * 1000);
  const double worst = steady.empty() ? 1 : *std::max_element(steady.begin(), steady.end());
  const double median = Quantile(steady, 0.5), p99 = Quantile(steady, 0.99);
  double yMax = std::max(worst * 1.08, 0.01);
  const double yStep = NiceStep(yMax, 6);
  yMax = std::ceil(yMax / yStep) * yStep;
  auto X = [&](double t) { return left + (t - t0) / (t1 - t0) * plotW; };
  auto Y = [&](double ms) { return bottom - std::min(ms, yMax) / yMax * plotH; };

  // Heading.
  page.Grey(0.1);
  page.Font(20, true);
  page.Text(left, 32, title.empty() ? "Frame time by subsystem" : title);
  page.Font(14);
  page.Grey(0.3);
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "%zu frames over %.0f s of game time; steady frames: median %s, 99th percentile "
                "%s, slowest %s; %zu scene loads",
                frames.size(), t1 - t0, Millis(median).c_str(), Millis(p99).c_str(),
                Millis(worst).c_str(), loads.size());
  page.Text(left, 54, summary);

  // Grid and axes.
  page.Font(12);
  cairo_set_line_width(cr, 1);
  for (double v = 0; v <= yMax + yStep * 0.01; v += yStep) {
    const double y = std::round(Y(v)) + 0.5;
    page.Grey(0.88);
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, right, y);
    cairo_stroke(cr);
    page.Grey(0.25);
    page.Text(left - 8, y + 4, Millis(v), 1);
  }
  const double xStep = NiceStep(t1 - t0, 10);
  for (double t = std::ceil(t0 / xStep) * xStep; t <= t1 + xStep * 0.01; t += xStep) {
    const double x = std::round(X(t)) + 0.5;
    page.Grey(0.93);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
    cairo_stroke(cr);
    page.Grey(0.25);
    page.Text(x, bottom + 18, SecondsLabel(t, xStep), 0.5);
  }
  page.Font(13);
  page.Grey(0.2);
  page.Text(left + plotW / 2, height - 14.0, "game time (unscaled seconds since the run began)",
            0.5);
  cairo_save(cr);
  cairo_translate(cr, 20, top + plotH / 2);
  cairo_rotate(cr, -M_PI / 2);
  page.Text(0, 0, "wall time of the frame", 0.5);
  cairo_restore(cr);

  // The columns: the slowest frame of each, stacked; the median of each as a line.
  const int columns = static_cast<int>(plotW);
  std::vector<const FrameProfile::Frame*> slowest(static_cast<std::size_t>(columns), nullptr);
  std::vector<std::vector<double>> totals(static_cast<std::size_t>(columns));
  for (const auto& f : frames) {
    if (f.load) continue;
    const int c = std::clamp(static_cast<int>((X(f.time) - left)), 0, columns - 1);
    auto& s = slowest[static_cast<std::size_t>(c)];
    if (!s || f.total > s->total) s = &f;
    totals[static_cast<std::size_t>(c)].push_back(f.total * 1000);
  }
  for (int c = 0; c < columns; ++c) {
    const FrameProfile::Frame* f = slowest[static_cast<std::size_t>(c)];
    if (!f) continue;
    double base = 0;
    // What the phases do not cover (the step's own bookkeeping) goes with other.
    double parts[kSubsystems];
    double covered = 0;
    for (std::size_t k = 0; k < kSubsystems; ++k) covered += parts[k] = f->parts[k] * 1000;
    parts[kSubsystems - 1] += std::max(0.0, f->total * 1000 - covered);
    for (std::size_t k = 0; k < kSubsystems; ++k) {
      if (parts[k] <= 0) continue;
      page.Colour(kColours[k]);
      const double y0 = Y(base), y1 = Y(base + parts[k]);
      cairo_rectangle(cr, left + c, y1, 1, y0 - y1);
      cairo_fill(cr);
      base += parts[k];
    }
  }
  page.Grey(0.05, 0.85);
  cairo_set_line_width(cr, 1.5);
  bool drawing = false;
  for (int c = 0; c < columns; ++c) {
    auto& t = totals[static_cast<std::size_t>(c)];
    if (t.empty()) {
      drawing = false;
      continue;
    }
    const double y = Y(Quantile(t, 0.5));
    if (drawing)
      cairo_line_to(cr, left + c + 0.5, y);
    else
      cairo_move_to(cr, left + c + 0.5, y);
    drawing = true;
  }
  cairo_stroke(cr);

  // Scene loads: a dashed line each, named, with the frame's time; labels
  // step down so that loads close together stay readable.
  const double dash[] = {5, 4};
  page.Font(12, true);
  double lastLabelEnd = -1e9;
  int row = 0;
  for (const auto& l : loads) {
    const double x = std::round(X(l.time)) + 0.5;
    page.Colour({0.75, 0.1, 0.1}, 0.9);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    double ms = 0;
    for (const auto& f : frames)
      if (f.frame == l.frame) ms = f.total * 1000;
    const std::string label =
        (l.unload ? "- " : "+ ") + l.scene + (l.unload || ms <= 0 ? "" : " " + Millis(ms));
    const double w = page.TextWidth(label);
    row = x + 4 < lastLabelEnd ? (row + 1) % 3 : 0;
    const double tx = std::min(x + 4, right - w);
    const double ty = top + 14 + row * 15;
    page.Grey(1, 0.85);
    cairo_rectangle(cr, tx - 2, ty - 11, w + 4, 14);
    cairo_fill(cr);
    page.Colour({0.6, 0.05, 0.05});
    page.Text(tx, ty, label);
    lastLabelEnd = std::max(lastLabelEnd, tx + w + 8);
  }

  // Frame of the plot and the legend above it.
  page.Grey(0.3);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, left + 0.5, top + 0.5, plotW, plotH);
  cairo_stroke(cr);
  page.Font(13);
  double lx = left;
  const double ly = top - 16;
  for (std::size_t k = 0; k < kSubsystems; ++k) {
    page.Colour(kColours[k]);
    cairo_rectangle(cr, lx, ly - 10, 14, 12);
    cairo_fill(cr);
    page.Grey(0.15);
    const std::string name = SubsystemName(static_cast<Subsystem>(k));
    page.Text(lx + 19, ly, name);
    lx += 19 + page.TextWidth(name) + 18;
  }
  page.Grey(0.05);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, lx, ly - 4);
  cairo_line_to(cr, lx + 22, ly - 4);
  cairo_stroke(cr);
  page.Grey(0.15);
  page.Text(lx + 27, ly, "median frame");
  lx += 27 + page.TextWidth("median frame") + 18;
  page.Colour({0.75, 0.1, 0.1});
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, lx, ly - 4);
  cairo_line_to(cr, lx + 22, ly - 4);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  page.Grey(0.15);
  page.Text(lx + 27, ly, "scene load (+ arrives, - goes; its frame is left out of the scale)");
  page.Font(12);
  page.Grey(0.35);
  page.Text(right, ly, "bars: the slowest frame of each pixel column, by subsystem", 1);

  page.Save(file);
}
}  // namespace

}  // namespace zarn::profile
