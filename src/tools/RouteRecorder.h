#pragma once
// Watches a run for its route map (`zarn run --map FILE.png`): where the
// player walked, the trigger events it entered, where it died and where the
// enemies went, scene by scene, with each scene's graybox taken when the
// player first walks in it. The picture is of the scene walked the most.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/map/RouteMap.h"

namespace zarn {
class Engine;
class Scene;
}  // namespace zarn

namespace zarn::tools {

class RouteRecorder {
 public:
  // After every frame.
  void Observe(Engine& engine);
  // The picture of the scene walked the most; null title when nothing was.
  [[nodiscard]] map::Picture Picture() const;
  void Write(const std::filesystem::path& file) const;

 private:
  struct Track {
    map::Picture picture;
    std::vector<ObjectRef> inside;   // the trigger volumes the player is in
    std::vector<ObjectRef> entered;  // each marked once, at its first entry
    std::vector<std::pair<ObjectRef, std::size_t>> enemyPaths;  // index into picture.enemies
    double lastEnemySample = -1;
  };
  void TakeGraybox(Scene& scene, map::Picture& picture);

  std::map<std::string, Track> tracks_;
  bool wasAlive_ = true;
  int frame_ = 0;
};

}  // namespace zarn::tools
