/*
 * Pulls file bytes through libogg's page and packet layers into libtheora and turns the one
 * requested frame into RGBA. Opening a clip reads its headers and fixes the size and frame rate.
 * Each request then works out a frame number, decodes packets forward to it and converts the
 * planes if the picture changed. The decoder position, the end flag and the converted flag carry
 * over between requests, so asking twice for the same frame costs no decoding. The packet, decode
 * and convert steps use codec_ unchecked and rely on FrameAt having tested open_.
 */
#include "platform/render/VideoDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>

namespace zarn {

struct VideoDecoder::Codec {
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  bool streamOpen = false;
  long serial = 0;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* dec = nullptr;

  Codec() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  // The decoder context, setup data and stream exist only once the headers got far enough, so each
  // is tested first; what the constructor initialised is cleared in any case.
  ~Codec() {
    if (dec) th_decode_free(dec);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (streamOpen) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;
};

namespace {
constexpr long kReadChunk = 16 * 1024;
// A file whose headers do not come within this much is not a clip.
constexpr long long kMaxHeaderBytes = 4 * 1024 * 1024;

std::uint8_t Clamp8(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}
}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

// Brings the object back to its freshly built state except for file_. Both a new Open and a jump
// back in time depend on decodedFrame_ being -1 here, so that decoding starts at frame 0.
void VideoDecoder::Reset() {
  codec_.reset();
  in_.close();
  in_.clear();
  open_ = ended_ = decodedAny_ = converted_ = false;
  decodedFrame_ = -1;
  width_ = height_ = 0;
  fps_ = 0;
  picture_ = {};
}

bool VideoDecoder::Open(const std::filesystem::path& file, std::string* error) {
  Reset();
  file_ = file;
  in_.open(file, std::ios::binary);
  if (!in_) {
    if (error) *error = "cannot open " + file.string();
    return false;
  }
  codec_ = std::make_unique<Codec>();
  if (!ReadHeaders(error)) {
    Reset();
    return false;
  }
  open_ = true;
  return true;
}

// Each pass of the loop takes one step: a packet if the stream has one, else a page, else another
// 16 KiB of the file. It ends after the three header packets that Theora puts before its pictures.
bool VideoDecoder::ReadHeaders(std::string* error) {
  Codec& c = *codec_;
  auto fail = [&](const std::string& why) {
    if (error) *error = file_.string() + ": " + why;
    return false;
  };
  int headers = 0;
  long long read = 0;
  ogg_page page;
  ogg_packet packet;
  while (headers < 3) {
    // Packets already in the Theora stream first, then more pages.
    if (c.streamOpen) {
      const int got = ogg_stream_packetout(&c.stream, &packet);
      if (got < 0) return fail("damaged headers");
      if (got > 0) {
        const int r = th_decode_headerin(&c.info, &c.comment, &c.setup, &packet);
        if (r <= 0) return fail("incomplete Theora headers");
        ++headers;
        continue;
      }
    }
    if (ogg_sync_pageout(&c.sync, &page) <= 0) {
      // The budget counts all bytes read, including pages of other streams, and is tested only
      // when more input is needed.
      if (read > kMaxHeaderBytes) return fail("no Theora headers at the start of the file");
      char* buf = ogg_sync_buffer(&c.sync, kReadChunk);
      in_.read(buf, kReadChunk);
      const auto n = in_.gcount();
      if (n <= 0) return fail(headers == 0 ? "no Theora video in it" : "headers cut short");
      ogg_sync_wrote(&c.sync, static_cast<long>(n));
      read += n;
      continue;
    }
    if (!c.streamOpen) {
      // The first stream whose first packet is a Theora header is the
      // picture; any other stream (sound) is left alone.
      if (!ogg_page_bos(&page)) continue;
      ogg_stream_state probe;
      ogg_stream_init(&probe, ogg_page_serialno(&page));
      ogg_stream_pagein(&probe, &page);
      if (ogg_stream_packetout(&probe, &packet) > 0 &&
          th_decode_headerin(&c.info, &c.comment, &c.setup, &packet) > 0) {
        // This plain struct copy hands the probe's heap buffers to c.stream, so the probe must not
        // be cleared on this path. Its first packet is already consumed as a header, which is why
        // the count starts at 1.
        c.stream = probe;
        c.streamOpen = true;
        c.serial = ogg_page_serialno(&page);
        headers = 1;
      } else {
        ogg_stream_clear(&probe);
      }
      continue;
    }
    if (ogg_page_serialno(&page) == c.serial) ogg_stream_pagein(&c.stream, &page);
  }
  const th_info& i = c.info;
  // The coded frame is padded to multiples of 16, hence the 16 extra allowed on each side of it.
  // The limits hold before the decoder and the picture allocate anything from these numbers.
  if (i.pic_width == 0 || i.pic_height == 0 || i.pic_width > kMaxSide || i.pic_height > kMaxSide ||
      i.frame_width > kMaxSide + 16 || i.frame_height > kMaxSide + 16)
    return fail("picture size " + std::to_string(i.pic_width) + "x" + std::to_string(i.pic_height) +
                " out of range");
  if (i.fps_numerator == 0 || i.fps_denominator == 0) return fail("no frame rate");
  c.dec = th_decode_alloc(&c.info, c.setup);
  if (!c.dec) return fail("cannot start the decoder");
  width_ = static_cast<int>(i.pic_width);
  height_ = static_cast<int>(i.pic_height);
  fps_ = static_cast<double>(i.fps_numerator) / static_cast<double>(i.fps_denominator);
  return true;
}

// Takes void* because the header does not know ogg_packet. The packet points into the stream's own
// memory, so it has to be used before the next call. False means the file has run out.
bool VideoDecoder::NextPacket(void* out) {
  Codec& c = *codec_;
  auto* packet = static_cast<ogg_packet*>(out);
  ogg_page page;
  for (;;) {
    const int got = ogg_stream_packetout(&c.stream, packet);
    if (got > 0) return true;
    if (got < 0) continue;  // a gap in the stream: go on with what follows
    while (ogg_sync_pageout(&c.sync, &page) <= 0) {
      char* buf = ogg_sync_buffer(&c.sync, kReadChunk);
      in_.read(buf, kReadChunk);
      const auto n = in_.gcount();
      if (n <= 0) return false;
      ogg_sync_wrote(&c.sync, static_cast<long>(n));
    }
    if (ogg_page_serialno(&page) == c.serial) ogg_stream_pagein(&c.stream, &page);
  }
}

// Succeeds if some frame has been decoded since opening, not only if `frame` was reached; that is
// how the last picture stays available past the end.
bool VideoDecoder::DecodeTo(long long frame) {
  Codec& c = *codec_;
  ogg_packet packet;
  while (decodedFrame_ < frame && !ended_) {
    if (!NextPacket(&packet)) {
      ended_ = true;
      break;
    }
    ogg_int64_t granule = -1;
    const int r = th_decode_packetin(c.dec, &packet, &granule);
    if (r != 0 && r != TH_DUPFRAME) continue;  // a bad packet: the picture before it stays
    // A packet without a granule position counts on from the one before: starting from -1, the
    // first gets index 0.
    const long long index = granule >= 0 ? th_granule_frame(c.dec, granule) : decodedFrame_ + 1;
    // A repeated frame keeps the picture already converted.
    if (r == 0) converted_ = false;
    decodedFrame_ = index;
    decodedAny_ = true;
  }
  return decodedAny_;
}

void VideoDecoder::Convert() {
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(codec_->dec, planes) != 0) return;
  const th_info& i = codec_->info;
  // Chroma planes are halved across for 4:2:0 and 4:2:2, down for 4:2:0.
  const int xs = (i.pixel_fmt & 1) ? 0 : 1;
  const int ys = (i.pixel_fmt & 2) ? 0 : 1;
  picture_.width = width_;
  picture_.height = height_;
  picture_.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  const int px = static_cast<int>(i.pic_x), py = static_cast<int>(i.pic_y);
  for (int y = 0; y < height_; ++y) {
    const int fy = py + y;
    const unsigned char* Y = planes[0].data + static_cast<std::ptrdiff_t>(fy) * planes[0].stride;
    const unsigned char* U =
        planes[1].data + static_cast<std::ptrdiff_t>(fy >> ys) * planes[1].stride;
    const unsigned char* V =
        planes[2].data + static_cast<std::ptrdiff_t>(fy >> ys) * planes[2].stride;
    std::uint8_t* out = picture_.rgba.data() + static_cast<std::size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const int fx = px + x;
      // Studio-range BT.601, in fixed point (x 256).
      const int l = 298 * (Y[fx] - 16);
      const int u = U[fx >> xs] - 128;
      const int v = V[fx >> xs] - 128;
      out[0] = Clamp8((l + 409 * v + 128) >> 8);
      out[1] = Clamp8((l - 100 * u - 208 * v + 128) >> 8);
      out[2] = Clamp8((l + 516 * u + 128) >> 8);
      out[3] = 255;
      out += 4;
    }
  }
  converted_ = true;
}

// The small addend absorbs rounding: at 30 fps a time of 0.0999999999 s gives 2.999999997, which
// still counts as frame 3. Negative times give frame 0.
const VideoPicture* VideoDecoder::FrameAt(double seconds) {
  if (!open_) return nullptr;
  const long long want =
      std::max(0LL, static_cast<long long>(std::floor(std::max(0.0, seconds) * fps_ + 1e-6)));
  if (decodedAny_ && want < decodedFrame_) {
    // Back in time: only a fresh start reaches an earlier frame.
    const std::filesystem::path file = file_;
    if (!Open(file, nullptr)) return nullptr;
  }
  if (!DecodeTo(want)) return nullptr;
  if (!converted_) Convert();
  picture_.index = static_cast<int>(decodedFrame_);
  return picture_.rgba.empty() ? nullptr : &picture_;
}

}  // namespace zarn
