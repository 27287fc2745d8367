// placeholder-video: writes the ship cinematic's stand-in clip, an Ogg
// Theora video drawn here frame by frame, the same bytes on every run:
//
//   build/test/placeholder-video content/assets/videos/ShipIntro.ogv
//
// What it shows: a flight down a ribbed tunnel of light toward a pulsing
// core, its colour turning from cyan to amber to red over the minute, and
// three readouts a tester can check in a screenshot or a decoded frame:
// status lights in pure red, green and blue (top left), the frame number as
// twelve black or white blocks, lowest bit first (bottom left), and the
// clip time as mm:ss (bottom right).
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 180;   // the picture
constexpr int kFrameW = 320, kFrameH = 192;  // the codec's frame, whole macroblocks
constexpr int kPicY = 6;
constexpr int kFps = 12;
constexpr int kSeconds = 60;
constexpr long kSerial = 0x7a61726e;  // "zarn"

struct Rgb {
  float r, g, b;
};

// 3 x 5 digits, one row per 3 bits, top row first.
constexpr std::array<std::array<int, 5>, 11> kGlyphs = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {0, 2, 0, 2, 0},  // ':'
}};

class Canvas {
 public:
  std::vector<Rgb> px = std::vector<Rgb>(static_cast<std::size_t>(kWidth) * kHeight);
  Rgb& at(int x, int y) { return px[static_cast<std::size_t>(y) * kWidth + x]; }
  void Rect(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) at(x, y) = c;
  }
  void Glyph(int g, int x0, int y0, int scale, Rgb c) {
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kGlyphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(row)] & (4 >> col))
          Rect(x0 + col * scale, y0 + row * scale, scale, scale, c);
  }
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The tunnel's colour over the minute: cyan, amber, then red near the end.
Rgb Tint(float t) {
  const Rgb cyan{0.2f, 0.85f, 1.0f}, amber{1.0f, 0.65f, 0.15f}, red{1.0f, 0.2f, 0.25f};
  if (t < 20) return cyan;
  if (t < 30) return Mix(cyan, amber, (t - 20) / 10);
  if (t < 45) return amber;
  if (t < 55) return Mix(amber, red, (t - 45) / 10);
  return red;
}

void DrawFrame(int n, Canvas& c) {
  const float t = static_cast<float>(n) / kFps;
  const Rgb tint = Tint(t);
  const float cx = kWidth * 0.5f + 18 * std::sin(t * 0.31f),
              cy = kHeight * 0.5f + 9 * std::sin(t * 0.23f);
  const float pulse = 0.65f + 0.35f * std::sin(t * 2.1f);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float dx = (x - cx) / kHeight, dy = (y - cy) / kHeight;
      const float d = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
      const float a = std::atan2(dy, dx);
      // Rings rushing out of the core: log distance moving with time.
      const float u = std::log(d) * 3.0f - t * 1.4f;
      const float ring = std::pow(0.5f + 0.5f * std::cos(u * 6.2832f), 8.0f);
      // Ribs along the tunnel, slowly turning.
      const float rib = std::pow(0.5f + 0.5f * std::cos(a * 8 + t * 0.4f), 16.0f);
      const float depth = std::clamp(d * 1.6f, 0.0f, 1.0f);
      const float lines = std::min(1.0f, ring * 0.8f + rib * 0.5f) * depth;
      const float core = std::exp(-d * d * 60) * pulse;
      const Rgb base{0.04f + 0.05f * (1 - depth), 0.02f, 0.09f + 0.06f * (1 - depth)};
      c.at(x, y) = {base.r + tint.r * lines + core, base.g + tint.g * lines + core * 0.9f,
                    base.b + tint.b * lines + core * 0.8f};
    }
  }
  // Status lights, on whole macroblocks so that their colour survives.
  c.Rect(16, 10, 16, 16, {1, 0, 0});
  c.Rect(48, 10, 16, 16, {0, 1, 0});
  c.Rect(80, 10, 16, 16, {0, 0, 1});
  // The frame number, lowest bit first.
  for (int bit = 0; bit < 12; ++bit) {
    const float v = (n >> bit) & 1 ? 1.0f : 0.0f;
    c.Rect(16 + bit * 16, 154, 16, 16, {v, v, v});
  }
  // mm:ss
  const int s = static_cast<int>(t);
  const int glyphs[5] = {s / 600 % 10, s / 60 % 10, 10, s % 60 / 10, s % 10};
  for (int i = 0; i < 5; ++i) c.Glyph(glyphs[i], 244 + i * 14, 150, 3, {1, 1, 1});
}

unsigned char Byte(float v) {
  return static_cast<unsigned char>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

// Studio-range BT.601 planes, 4:2:0, the picture kPicY rows down.
void ToPlanes(Canvas& c, std::vector<unsigned char>& y, std::vector<unsigned char>& u,
              std::vector<unsigned char>& v) {
  y.assign(static_cast<std::size_t>(kFrameW) * kFrameH, 16);
  u.assign(static_cast<std::size_t>(kFrameW / 2) * (kFrameH / 2), 128);
  v.assign(u.size(), 128);
  auto clamp01 = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px) {
      const Rgb p = c.at(px, py);
      const float r = clamp01(p.r), g = clamp01(p.g), b = clamp01(p.b);
      y[static_cast<std::size_t>(py + kPicY) * kFrameW + px] =
          Byte(16 + 219 * (0.299f * r + 0.587f * g + 0.114f * b));
    }
  for (int cy = 0; cy < kFrameH / 2; ++cy)
    for (int cx = 0; cx < kFrameW / 2; ++cx) {
      float su = 0, sv = 0;
      int count = 0;
      for (int k = 0; k < 4; ++k) {
        const int py = cy * 2 + k / 2 - kPicY, px = cx * 2 + k % 2;
        if (py < 0 || py >= kHeight) continue;
        const Rgb p = c.at(px, py);
        const float r = clamp01(p.r), g = clamp01(p.g), b = clamp01(p.b);
        su += -0.168736f * r - 0.331264f * g + 0.5f * b;
        sv += 0.5f * r - 0.418688f * g - 0.081312f * b;
        ++count;
      }
      if (count == 0) continue;
      u[static_cast<std::size_t>(cy) * (kFrameW / 2) + cx] = Byte(128 + 224 * su / count);
      v[static_cast<std::size_t>(cy) * (kFrameW / 2) + cx] = Byte(128 + 224 * sv / count);
    }
}

bool WritePages(ogg_stream_state& os, std::FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) !=
            static_cast<std::size_t>(page.header_len) ||
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) !=
            static_cast<std::size_t>(page.body_len))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: placeholder-video OUT.ogv\n");
    return 2;
  }
  th_info info;
  th_info_init(&info);
  info.frame_width = kFrameW;
  info.frame_height = kFrameH;
  info.pic_width = kWidth;
  info.pic_height = kHeight;
  info.pic_x = 0;
  info.pic_y = kPicY;
  info.fps_numerator = kFps;
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_ITU_REC_470BG;
  info.pixel_fmt = TH_PF_420;
  info.target_bitrate = 64000;
  info.keyframe_granule_shift = 6;
  th_enc_ctx* enc = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!enc) {
    std::fprintf(stderr, "placeholder-video: the encoder refused the settings\n");
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "placeholder-video: cannot write %s\n", argv[1]);
    return 1;
  }
  ogg_stream_state os;
  ogg_stream_init(&os, kSerial);
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  bool ok = true;
  // The first header alone on the first page, the others before any picture.
  for (bool first = true; th_encode_flushheader(enc, &comment, &packet) > 0; first = false) {
    ogg_stream_packetin(&os, &packet);
    if (first) ok = ok && WritePages(os, out, true);
  }
  ok = ok && WritePages(os, out, true);
  Canvas canvas;
  std::vector<unsigned char> y, u, v;
  const int frames = kFps * kSeconds;
  for (int n = 0; n < frames && ok; ++n) {
    DrawFrame(n, canvas);
    ToPlanes(canvas, y, u, v);
    th_ycbcr_buffer planes;
    planes[0] = {kFrameW, kFrameH, kFrameW, y.data()};
    planes[1] = {kFrameW / 2, kFrameH / 2, kFrameW / 2, u.data()};
    planes[2] = {kFrameW / 2, kFrameH / 2, kFrameW / 2, v.data()};
    if (th_encode_ycbcr_in(enc, planes) != 0) ok = false;
    while (ok && th_encode_packetout(enc, n == frames - 1, &packet) > 0) {
      ogg_stream_packetin(&os, &packet);
      ok = WritePages(os, out, false);
    }
  }
  ok = ok && WritePages(os, out, true);
  ogg_stream_clear(&os);
  th_comment_clear(&comment);
  th_encode_free(enc);
  if (std::fclose(out) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "placeholder-video: writing %s failed\n", argv[1]);
    return 1;
  }
  return 0;
}
