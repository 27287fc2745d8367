/*
 * Shows one decoded movie frame as a textured rectangle. Draw finds a player to show, turns its
 * clip file into a path, keeps one decoder open on that path, asks it for the picture at the
 * player's time and draws it. The open path, the texture's size and the index of the uploaded
 * picture carry over between calls, so a repeated frame costs no new upload. A clip that cannot be
 * located or opened is logged once, and Draw returns false before it touches any GL state.
 */
#include "platform/window/VideoOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderService.h"
#include "platform/render/VideoDecoder.h"
#include "platform/render/VideoPlayer.h"

namespace zarn::window {

namespace {
// No vertex buffer is used: gl_VertexID 0 to 3 gives the corners (0,0), (1,0), (0,1) and (1,1).
// Corner (0,0), the lower left, gets vUv (0,1), which samples the last uploaded row.
const char* kVideoVs = R"(#version 330 core
uniform vec2 uScale;  // the picture's share of the window on each axis
out vec2 vUv;
void main() {
  vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));  // a strip of two triangles
  vUv = vec2(p.x, 1.0 - p.y);  // the picture's top row first
  gl_Position = vec4((p * 2.0 - 1.0) * uScale, 0.0, 1.0);
}
)";

const char* kVideoFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
out vec4 oColor;
void main() {
  oColor = vec4(texture(uImage, vUv).rgb, 1.0);
}
)";
}  // namespace

std::filesystem::path VideoFilePath(const std::filesystem::path& contentDir,
                                    const std::string& file, std::string* why) {
  const std::filesystem::path p(file);
  // Joining an absolute path, or one with another root name, would drop contentDir, so both are
  // refused before the join.
  if (file.empty() || p.is_absolute() || p.has_root_name()) {
    if (why) *why = "\"" + file + "\" is not a file name below the content directory";
    return {};
  }
  // Whole path parts are compared: "a/../b" is refused even though it would end up inside, while
  // "a..b" passes.
  for (const auto& part : p)
    if (part == "..") {
      if (why) *why = "\"" + file + "\" leaves the content directory";
      return {};
    }
  return contentDir / p;
}

VideoOverlay::VideoOverlay()
    : program_(std::make_unique<GlProgram>(kVideoVs, kVideoFs)),
      decoder_(std::make_unique<VideoDecoder>()) {
  // The array object stays empty, but a core profile context cannot draw without one bound.
  glGenVertexArrays(1, &vao_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The default minifying filter expects mipmaps; with only level 0 filled, the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

VideoOverlay::~VideoOverlay() {
  glDeleteTextures(1, &texture_);
  glDeleteVertexArrays(1, &vao_);
}

bool VideoOverlay::Draw(Engine& engine, int width, int height) {
  // Reset first, so that every early return leaves lastFrame() at -1.
  lastFrame_ = -1;
  RenderService* rs = engine.service<RenderService>();
  if (!rs || width <= 0 || height <= 0) return false;
  const auto& videos = rs->videos();
  auto it =
      std::find_if(videos.begin(), videos.end(), [](const VideoPlayer* v) { return v->showing(); });
  if (it == videos.end()) return false;
  const VideoPlayer& video = **it;

  const std::string file = video.clipFile();
  std::string why;
  const std::filesystem::path path = VideoFilePath(engine.config().contentDir, file, &why);
  if (path.empty()) {
    if (told_.insert(video.clip).second)
      log::Warn("video " + video.clip + ": " + (file.empty() ? "no file in the manifest" : why));
    return false;
  }
  if (path != openFile_ || !decoder_->isOpen()) {
    // Stops a file that failed to open from being tried again on each frame. Another clip naming
    // the same file still gets one try and its own log line.
    if (path == openFile_ && told_.count(video.clip)) return false;
    openFile_ = path;
    // Frame numbers of two files can coincide, so the old index must not pass for a picture of the
    // new file.
    uploaded_ = -1;
    if (!decoder_->Open(path, &why)) {
      if (told_.insert(video.clip).second) log::Warn("video " + video.clip + ": " + why);
      return false;
    }
  }
  const VideoPicture* picture = decoder_->FrameAt(video.time());
  if (!picture) return false;

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (picture->width != texW_ || picture->height != texH_) {
    texW_ = picture->width;
    texH_ = picture->height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW_, texH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The new storage has no defined content yet, so the upload below has to run.
    uploaded_ = -1;
  }
  if (picture->index != uploaded_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texW_, texH_, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture->rgba.data());
    uploaded_ = picture->index;
  }

  // Black bars where the window's shape differs from the picture's.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const float window = static_cast<float>(width) / static_cast<float>(height);
  const float clip = static_cast<float>(texW_) / static_cast<float>(texH_);
  program_->Use();
  // Shrinks one axis only. A 640x480 clip (1.333) in a 1920x1080 window (1.778) gets x = 0.75 and
  // y = 1, with bars at the sides; a 2.4 clip gets x = 1 and y = 0.74, with bars above and below.
  glUniform2f(program_->uniform("uScale"), clip < window ? clip / window : 1.0f,
              clip < window ? 1.0f : window / clip);
  glUniform1i(program_->uniform("uImage"), 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  lastFrame_ = picture->index;
  return true;
}

}  // namespace zarn::window
