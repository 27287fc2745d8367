#pragma once
// The playing cut-scene video over the whole view: the first video player
// that is showing a picture, its frame at the player's time, fitted into the
// window with black bars (its picture is never stretched). Drawn after the
// scene and before the HUD, so that the fade and the skip hint lie over it.
// Needs a current OpenGL context.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/window/GL.h"
#include "platform/window/GlProgram.h"

namespace zarn {
class Engine;
class VideoDecoder;
}  // namespace zarn

namespace zarn::window {

// Where a clip's `file` is, below the content directory; empty (with the
// reason) for a name that would leave it: absolute paths and "..".
[[nodiscard]] std::filesystem::path VideoFilePath(const std::filesystem::path& contentDir,
                                                  const std::string& file, std::string* why);

class VideoOverlay {
 public:
  VideoOverlay();
  ~VideoOverlay();
  VideoOverlay(const VideoOverlay&) = delete;
  VideoOverlay& operator=(const VideoOverlay&) = delete;

  // Draws into the default framebuffer; false when no video shows.
  bool Draw(Engine& engine, int width, int height);
  // The frame number last drawn (-1 none): what a test reads back.
  [[nodiscard]] int lastFrame() const { return lastFrame_; }

 private:
  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::filesystem::path openFile_;
  std::set<std::string> told_;  // clips already reported as unplayable
  GLuint vao_ = 0, texture_ = 0;
  int texW_ = 0, texH_ = 0;
  int uploaded_ = -1;
  int lastFrame_ = -1;
};

}  // namespace zarn::window
