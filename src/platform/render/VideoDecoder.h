#pragma once
// Frames of an Ogg Theora clip (.ogv) as RGBA pictures, decoded forward on
// demand: asking for the frame at a time decodes up to it and converts only
// that one. Going back in time starts again from the beginning. Memory stays
// at one picture whatever the clip's length. No window needed: the window
// build shows what it gives, the tests read it headless.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zarn {

struct VideoPicture {
  int width = 0;  // the visible picture, without the codec's padding
  int height = 0;
  int index = -1;                  // frame number in the clip; -1 before the first
  std::vector<std::uint8_t> rgba;  // width x height x 4, top row first
};

class VideoDecoder {
 public:
  // Pictures larger than this on either side are refused: a clip that
  // claims more is broken or is not meant for this game.
  static constexpr int kMaxSide = 4096;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Reads the clip's headers. False, with the reason, for a file that is
  // missing or holds no Theora stream it can decode.
  bool Open(const std::filesystem::path& file, std::string* error);
  [[nodiscard]] bool isOpen() const { return open_; }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] double fps() const { return fps_; }

  // The frame shown `seconds` into the clip (frame floor(seconds x fps)).
  // Past the end, the last frame stays. Null only when nothing decodes.
  const VideoPicture* FrameAt(double seconds);
  // True once the stream has run out.
  [[nodiscard]] bool atEnd() const { return ended_; }

 private:
  struct Codec;
  bool ReadHeaders(std::string* error);
  bool NextPacket(void* packet);  // ogg_packet*
  bool DecodeTo(long long frame);
  void Convert();
  void Reset();

  std::filesystem::path file_;
  std::ifstream in_;
  std::unique_ptr<Codec> codec_;
  bool open_ = false;
  bool ended_ = false;
  bool decodedAny_ = false;
  bool converted_ = false;
  long long decodedFrame_ = -1;
  int width_ = 0, height_ = 0;
  double fps_ = 0;
  VideoPicture picture_;
};

}  // namespace zarn
