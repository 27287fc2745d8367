#pragma once
// Builds scene objects from the scene-file form of an object (also the form
// Instantiate copies through), resolving references once all exist.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace zarn {

class Engine;
class Scene;

class SceneLoader : public LoadContext {
 public:
  // `sceneName` resolves "/Path" references; `cloneRoot` is set for copies.
  SceneLoader(Engine& engine, std::string file, std::string sceneName);
  ~SceneLoader() override;

  // Not live yet: no callbacks, not found by lookups. Throws ContentError.
  SceneObject* Build(const Json& j, SceneObject* parent);
  // How deep `children` may nest; deeper trees are rejected, so that no walk
  // over a loaded tree can exhaust the stack.
  static constexpr int kMaxObjectDepth = 64;
  // Moves a root built by Build() to the template list.
  void AddTemplate(SceneObject* t);
  void ResolveAll();
  // Frees everything built so far, without callbacks.
  void Discard();
  void Keep() { kept_ = true; }
  [[nodiscard]] const std::vector<SceneObject*>& roots() const { return roots_; }
  [[nodiscard]] const std::vector<SceneObject*>& templates() const { return templates_; }
  void SetCloneRoot(SceneObject* root) { cloneRoot_ = root; }

  void DeferRef(const Json& j, std::string want, std::function<bool(ObjectRef)> assign) override;
  [[nodiscard]] const AssetStore& assets() const override;

  // The scene-file form of a live object. References go through `refs`.
  static Json Save(const SceneObject& o, const SaveContext& refs);

 private:
  struct Pending {
    Json ref;
    std::string file, want, object, component, field;
    std::function<bool(ObjectRef)> assign;
  };
  SceneObject* BuildAt(const Json& j, SceneObject* parent, const std::string& parentPath,
                       int depth);
  [[nodiscard]] SceneObject* Lookup(const std::string& ref) const;
  [[nodiscard]] SceneObject* FindStaged(std::string_view path) const;

  Engine& engine_;
  std::string sceneName_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> templates_;
  std::vector<Pending> pending_;
  SceneObject* cloneRoot_ = nullptr;
  bool kept_ = false;
};

// References inside the copied tree become "~/#i/#j" (child indices from the
// copy's root); references outside it keep their exact target.
class CloneSaveContext : public SaveContext {
 public:
  explicit CloneSaveContext(const SceneObject& root) : root_(root) {}
  [[nodiscard]] Json Ref(ObjectRef obj) const override;

 private:
  const SceneObject& root_;
};

}  // namespace zarn
