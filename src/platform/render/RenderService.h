#pragma once
// The headless render model: the cameras that exist, the screen and quality
// settings, and the per-frame pass that runs every camera's image effects.
// Nothing is drawn; the window build reads the same state to draw it.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/Display.h"

namespace zarn {

class Camera;
class ImageEffect;
class VideoPlayer;

struct DisplayState {
  std::vector<Resolution> resolutions{{800, 600}, {1280, 720}, {1600, 900}, {1920, 1080}};
  Resolution current{1280, 720};
  bool fullScreen = true;
  std::vector<std::string> qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int qualityLevel = 3;
  int lightProbeRebuilds = 0;
  int frames = 0;  // frames rendered (image-effect passes run)
};

class RenderService : public EngineService {
 public:
  explicit RenderService(const AssetStore& assets);

  [[nodiscard]] static RenderService* tryGet();
  [[nodiscard]] DisplayState& display() { return display_; }

  void Add(Camera& camera) { cameras_.push_back(&camera); }
  void Remove(Camera& camera);
  [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }

  // Video players that exist, in creation order (what the window shows).
  void Add(VideoPlayer& video) { videos_.push_back(&video); }
  void Remove(VideoPlayer& video);
  [[nodiscard]] const std::vector<VideoPlayer*>& videos() const { return videos_; }

  void OnFrameEnd() override;

  // Matrices every shader sees, by property name (Shader::SetGlobalMatrix).
  [[nodiscard]] std::map<std::string, Mat4, std::less<>>& globalMatrices() { return globals_; }

 private:
  DisplayState display_;
  std::map<std::string, Mat4, std::less<>> globals_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> frameCameras_;
  std::vector<ImageEffect*> frameEffects_;
  std::vector<VideoPlayer*> videos_;
};

}  // namespace zarn
