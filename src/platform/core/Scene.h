#pragma once
// Scenes: the base scene, loaded once, and content scenes added to it by name
// and removed again. Scene files live in content/scenes/NAME.json; their
// build order (for reloading by build index) is content/scenes/build.json.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace zarn {

class Engine;
class SceneObject;

class Scene {
 public:
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }
  [[nodiscard]] bool isLoaded() const { return loaded_; }
  [[nodiscard]] std::vector<ObjectRef> GetRootGameObjects() const;
  // "/Root/Child" within this scene, active or not; none if absent.
  [[nodiscard]] ObjectRef Find(std::string_view path) const;
  [[nodiscard]] ObjectRef FindTemplate(std::string_view name) const;

 private:
  friend class SceneSystem;
  friend class SceneLoader;
  friend class Engine;
  friend class SceneObject;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  std::vector<SceneObject*> roots_;
  std::vector<ObjectRef> templates_;
};

enum class LoadMode { Immediate, Background };

class SceneSystem {
 public:
  explicit SceneSystem(Engine& engine);
  ~SceneSystem();

  // Additive load; Immediate completes at the next frame, Background a few
  // frames later. A name already loaded or being loaded is ignored.
  void Load(std::string_view name, LoadMode mode);
  // Background unload; completes a few frames later.
  void Unload(std::string_view name);
  // Replaces every loaded scene by the scene of that build index (next frame).
  void LoadSingle(int buildIndex);
  [[nodiscard]] bool IsLoaded(std::string_view name) const;
  [[nodiscard]] bool IsLoading(std::string_view name) const;
  [[nodiscard]] Scene* Get(std::string_view name) const;
  [[nodiscard]] Scene* active() const;
  [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }
  [[nodiscard]] int BuildIndexOf(std::string_view name) const;
  [[nodiscard]] const std::vector<std::string>& buildList() const { return build_; }

  // Loads the base scene (build index 0) now. Throws ContentError.
  void LoadBaseNow();
  // Loads a scene of the build list from its file now; on a content error
  // or a name not in the build list logs one message, adds nothing and
  // returns null.
  Scene* LoadNow(std::string_view name);
  // Loads a scene from an in-memory document (tests, tools). Throws ContentError.
  Scene& LoadFromJson(std::string_view name, const Json& doc, const std::string& file);
  void UnloadNow(std::string_view name);
  // An empty scene, for engines started without the base scene (tests).
  Scene& CreateEmpty(std::string_view name);

  // Called by the engine at the start of every frame.
  void ProcessDue(int frame);
  // The parsed file content/scenes/NAME.json, read once. Throws ContentError,
  // also for a name that leads out of content/scenes.
  [[nodiscard]] const Json& Document(std::string_view name, std::string* file);

  // Frames a background load or unload takes.
  static constexpr int kBackgroundFrames = 3;

 private:
  struct Op {
    enum Kind { LoadScene, UnloadScene, Single } kind;
    std::string name;
    int dueFrame;
    int buildIndex = 0;
  };
  void ReadBuildList();
  void DestroyScene(Scene& scene);

  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // in load order; [0] is the base scene
  std::vector<Op> ops_;
  std::vector<std::string> build_;
  std::map<std::string, std::pair<std::string, Json>, std::less<>> docs_;
};

namespace SceneManager {
void LoadScene(std::string_view name);       // additive, completes next frame
void LoadSceneAsync(std::string_view name);  // additive, in the background
void UnloadSceneAsync(std::string_view name);
void LoadScene(int buildIndex);              // replaces every loaded scene
[[nodiscard]] bool IsLoaded(std::string_view name);
[[nodiscard]] bool IsLoading(std::string_view name);
[[nodiscard]] Scene* GetSceneByName(std::string_view name);
[[nodiscard]] Scene* GetActiveScene();
}  // namespace SceneManager

}  // namespace zarn
