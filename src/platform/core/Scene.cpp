/*
 * Keeps the list of loaded scenes and turns scene documents into live objects. Requests to load,
 * unload or replace scenes only join a queue; ProcessDue takes out those whose frame has come and
 * runs them in the order they were made. A load passes the build list check, fetches its parsed
 * document from a cache, builds templates and objects through a loader, and only then records the
 * scene and makes its roots live. Unloading tells the services first, destroys the objects next
 * and drops the record last. The free functions at the end forward to the current engine's scene
 * system.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneParts.h"
#include "platform/core/Transcript.h"

namespace zarn {

std::vector<ObjectRef> Scene::GetRootGameObjects() const {
  std::vector<ObjectRef> out;
  for (SceneObject* r : roots_) out.emplace_back(r);
  return out;
}

// One leading slash is dropped, then the path is cut at the first slash left: "/Root/Child/Leaf"
// looks for a root named "Root" and hands "Child/Leaf" to that object's own Find. "Root" and
// "Root/" both give the root itself.
ObjectRef Scene::Find(std::string_view path) const {
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  // The first root of that name decides: if the rest of the path is not below it, a later root of
  // the same name is not tried.
  for (SceneObject* r : roots_)
    if (r->name() == first) return rest.empty() ? ObjectRef(r) : r->Find(rest);
  return {};
}

ObjectRef Scene::FindTemplate(std::string_view name) const {
  for (const ObjectRef& t : templates_)
    if (t && t->name() == name) return t;
  return {};
}

SceneSystem::SceneSystem(Engine& engine) : engine_(engine) {
  // Throws ContentError on a malformed build list, so the engine gets no scene system at all in
  // that case.
  ReadBuildList();
  Layers::Load(engine_.config().contentDir / "layers.json");
}
SceneSystem::~SceneSystem() = default;

namespace {
// A scene name is a file name in content/scenes, never a path: no folders,
// no parent or absolute names, nothing a shell or a file system reads
// specially.
bool IsPlainSceneName(const std::string& n) {
  if (n.empty() || n == "." || n == ".." || n.size() > 128) return false;
  // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be negative
  // there, count as below 0x20 and be refused.
  for (const char c : n)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// A document under content/scenes: relative folders are fine ("Island/ground"),
// a way out of the folder is not.
bool IsBelowScenes(std::string_view n) {
  if (n.empty() || n.size() > 256 || n.front() == '/' || n.back() == '/') return false;
  for (const char c : n)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  // Checks the name segment by segment. "Island/ground" has 13 characters: the first segment is 0
  // to 6, the second 7 to 13, and start then becomes 14 and ends the loop. In "a//b" the segment
  // at 2 is empty, so the name is refused. The min turns the npos of the last segment into the end
  // of the name.
  std::size_t start = 0;
  while (start <= n.size()) {
    const std::size_t end = std::min(n.find('/', start), n.size());
    const std::string_view seg = n.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

void SceneSystem::ReadBuildList() {
  const auto file = engine_.config().contentDir / "scenes" / "build.json";
  if (!ContentFileExists(file)) {
    build_ = {"Base"};
    return;
  }
  const Json j = ReadContentFile(file);
  // An empty list is refused too, so build_ holds at least one name after construction;
  // LoadBaseNow takes its front without asking.
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
    throw ContentError(file.string() + ": expected {\"scenes\": [\"Base\", ...]}");
  for (const Json& s : j["scenes"]) {
    // build_ grows by one with each accepted entry, so its size is the index of the entry being
    // checked.
    const std::string at = file.string() + ": scene " + std::to_string(build_.size());
    if (!s.is_string()) throw ContentError(at + ": scene names must be strings");
    const std::string name = s.get<std::string>();
    if (!IsPlainSceneName(name))
      throw ContentError(at + ": \"" + name +
                         "\" is not a scene name (a file name in scenes/, without folders or "
                         "\":\")");
    if (BuildIndexOf(name) >= 0) throw ContentError(at + ": \"" + name + "\" is listed twice");
    build_.push_back(name);
  }
}

int SceneSystem::BuildIndexOf(std::string_view name) const {
  auto it = std::find(build_.begin(), build_.end(), name);
  return it == build_.end() ? -1 : static_cast<int>(it - build_.begin());
}

// Callers keep the returned reference while included documents are added to docs_; that works
// because a std::map does not move its entries on insertion. A file that fails to read is not
// stored, so the next call tries it again.
const Json& SceneSystem::Document(std::string_view name, std::string* fileOut) {
  auto it = docs_.find(name);
  if (it == docs_.end()) {
    const auto dir = engine_.config().contentDir / "scenes";
    // Checked only when the name is not cached, since a name gets into docs_ only after passing
    // here.
    if (!IsBelowScenes(name))
      throw ContentError(dir.string() + ": \"" + std::string(name) +
                         "\" is not a name of a file in this folder");
    const auto path = dir / (std::string(name) + ".json");
    if (!ContentFileExists(path))
      throw ContentError(path.string() + ": no scene file of that name");
    Json doc = ReadContentFile(path);
    it = docs_.emplace(std::string(name), std::make_pair(path.string(), std::move(doc))).first;
  }
  if (fileOut) *fileOut = it->second.first;
  return it->second.second;
}

Scene& SceneSystem::LoadFromJson(std::string_view name, const Json& doc, const std::string& file) {
  SceneLoader loader(engine_, file, std::string(name));
  if (!doc.is_object()) loader.Fail("a scene file must be a JSON object");
  const std::vector<ScenePart> parts = CollectSceneParts(
      name, doc, file,
      [this](std::string_view n, std::string* f) -> const Json& { return Document(n, f); });
  // Looks over the top level of every part before anything is built, so a misspelt key in the last
  // include fails before the first object exists.
  for (const ScenePart& part : parts) {
    loader.file = part.file;
    if (!part.doc->is_object()) loader.Fail("a scene file must be a JSON object");
    for (const auto& [key, v] : part.doc->items())
      if (key != "scene" && key != "include" && key != "objects" && key != "templates")
        loader.Fail("unknown key \"" + key + "\" (a scene has scene, include, objects, templates)");
  }
  // Templates of every part first, so that scene objects may refer to them.
  std::vector<SceneObject*> staged;
  for (const ScenePart& part : parts) {
    loader.file = part.file;
    if (!part.doc->contains("templates")) continue;
    if (!(*part.doc)["templates"].is_array()) loader.Fail("\"templates\" must be a list");
    for (const Json& t : (*part.doc)["templates"]) staged.push_back(loader.Build(t, nullptr));
  }
  // A separate pass, so that no template is registered until those of all parts have been built.
  for (SceneObject* o : staged) loader.AddTemplate(o);
  for (const ScenePart& part : parts) {
    loader.file = part.file;
    if (!part.doc->contains("objects")) continue;
    if (!(*part.doc)["objects"].is_array()) loader.Fail("\"objects\" must be a list");
    for (const Json& o : (*part.doc)["objects"]) loader.Build(o, nullptr);
  }
  const std::vector<SceneObject*> roots = loader.roots();
  loader.ResolveAll();
  loader.Keep();

  // No scene has been recorded up to here, so a ContentError from the steps above leaves scenes_
  // as it was.
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::string(name);
  scene->buildIndex_ = BuildIndexOf(name);
  scene->roots_ = roots;
  Scene& s = *scene;
  scenes_.push_back(std::move(scene));
  // Templates belong to the scene but are not made live and do not join roots_: FindTemplate
  // reaches them, Find does not.
  for (SceneObject* t : loader.templates()) {
    t->scene_ = &s;
    t->dormant_ = true;
    s.templates_.emplace_back(t);
  }
  // Both loops over the roots walk the local copy, so a change to s.roots_ by code that runs from
  // these calls does not disturb them.
  for (SceneObject* r : roots) {
    r->scene_ = &s;
    engine_.MakeLive(*r, &s);
  }
  // Set once all roots are live and before activation, so code run by OnActiveChanged or a service
  // already finds the scene through IsLoaded and Get.
  s.loaded_ = true;
  if (Transcript::enabled()) Transcript::Line("scene loaded: " + s.name_);
  for (SceneObject* r : roots)
    if (r->activeSelf()) engine_.OnActiveChanged(*r, true);
  for (auto& svc : engine_.services()) svc->OnSceneLoaded(s);
  return s;
}

// Unlike LoadNow, lets a ContentError through to the caller.
void SceneSystem::LoadBaseNow() {
  std::string file;
  const std::string& name = build_.front();
  const Json& doc = Document(name, &file);
  LoadFromJson(name, doc, file);
}

Scene* SceneSystem::LoadNow(std::string_view name) {
  try {
    // Scenes load by the names of the build list only, so a name from a
    // scenario or a script never becomes a path of its own.
    if (BuildIndexOf(name) < 0)
      throw ContentError((engine_.config().contentDir / "scenes" / "build.json").string() +
                         ": no scene named \"" + std::string(name) + "\" in the build list");
    std::string file;
    const Json& doc = Document(name, &file);
    return &LoadFromJson(name, doc, file);
  } catch (const ContentError& e) {
    log::Error(std::string("scene \"") + std::string(name) + "\" not loaded: " + e.what());
    if (Transcript::enabled())
      Transcript::Line("scene rejected: " + std::string(name) + ": " + e.what());
    return nullptr;
  }
}

void SceneSystem::DestroyScene(Scene& scene) {
  // Services hear of the unloading while the scene's objects still exist.
  for (auto& svc : engine_.services()) svc->OnSceneUnloading(scene);
  // A copy, so the loop stays valid if destroying a root alters the scene's own list.
  std::vector<SceneObject*> roots = scene.roots_;
  engine_.BeginBulkDestroy();
  for (SceneObject* r : roots) engine_.DestroyNow(*r);
  for (ObjectRef t : scene.templates_)
    if (SceneObject* o = t.get()) engine_.DestroyNow(*o);
  engine_.EndBulkDestroy();
  scene.roots_.clear();
  // The record itself stays in scenes_; the caller has to remove it.
  scene.loaded_ = false;
}

void SceneSystem::UnloadNow(std::string_view name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& s) { return s->name_ == name && s->loaded_; });
  if (it == scenes_.end()) return;
  DestroyScene(**it);
  // Copied because the erase frees the scene that owns the string, and the transcript needs it
  // afterwards.
  const std::string n = (*it)->name_;
  // Objects parented into this scene from elsewhere went with it; drop the record.
  scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(),
                             [&](const auto& s) { return s.get() == it->get(); }));
  if (Transcript::enabled()) Transcript::Line("scene unloaded: " + n);
}

// Asked for in frame 100, an immediate load is due in frame 101 and a background load in 103. An
// immediate request does not hasten a background load of the same name that is already queued.
void SceneSystem::Load(std::string_view name, LoadMode mode) {
  if (IsLoaded(name) || IsLoading(name)) return;
  const int frame = engine_.time().frameCount;
  ops_.push_back({Op::LoadScene, std::string(name),
                  frame + (mode == LoadMode::Immediate ? 1 : kBackgroundFrames)});
}

void SceneSystem::Unload(std::string_view name) {
  if (!IsLoaded(name)) return;
  for (const Op& op : ops_)
    if (op.kind == Op::UnloadScene && op.name == name) return;
  ops_.push_back(
      {Op::UnloadScene, std::string(name), engine_.time().frameCount + kBackgroundFrames});
}

// The index is not checked until the operation runs.
void SceneSystem::LoadSingle(int buildIndex) {
  ops_.push_back({Op::Single, "", engine_.time().frameCount + 1, buildIndex});
}

bool SceneSystem::IsLoaded(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name && s->loaded_) return true;
  return false;
}

// ProcessDue takes a load off the queue before running it, so this is already false while the
// scene is being built.
bool SceneSystem::IsLoading(std::string_view name) const {
  for (const Op& op : ops_)
    if (op.kind == Op::LoadScene && op.name == name) return true;
  return false;
}

Scene* SceneSystem::Get(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name && s->loaded_) return s.get();
  return nullptr;
}

// The oldest record, whether or not it has finished loading.
Scene* SceneSystem::active() const {
  return scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene& SceneSystem::CreateEmpty(std::string_view name) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::string(name);
  scene->buildIndex_ = BuildIndexOf(name);
  scene->loaded_ = true;
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

void SceneSystem::ProcessDue(int frame) {
  if (ops_.empty()) return;
  std::vector<Op> due;
  // Moves the due operations behind the others, both groups keeping their order: with due frames
  // 12, 10, 11, 10 in frame 10, the queue keeps 12 and 11 and the two 10s run as requested. They
  // get a vector of their own because running them may queue new operations in ops_.
  auto split = std::stable_partition(ops_.begin(), ops_.end(),
                                     [frame](const Op& op) { return op.dueFrame > frame; });
  due.assign(split, ops_.end());
  ops_.erase(split, ops_.end());
  for (const Op& op : due) {
    switch (op.kind) {
      case Op::LoadScene:
        // Asked again, since the scene may have been loaded directly after the request was queued.
        if (!IsLoaded(op.name)) LoadNow(op.name);
        break;
      case Op::UnloadScene:
        UnloadNow(op.name);
        break;
      case Op::Single: {
        ops_.clear();
        // Scenes go in reverse load order, so the base scene is the last to be destroyed.
        while (!scenes_.empty()) {
          Scene& s = *scenes_.back();
          const std::string n = s.name_;
          DestroyScene(s);
          scenes_.pop_back();
          if (Transcript::enabled()) Transcript::Line("scene unloaded: " + n);
        }
        if (op.buildIndex >= 0 && op.buildIndex < static_cast<int>(build_.size()))
          LoadNow(build_[static_cast<std::size_t>(op.buildIndex)]);
        else
          log::Error("no scene with build index " + std::to_string(op.buildIndex));
        return;  // everything else queued belonged to the old scenes
      }
    }
  }
}

namespace SceneManager {
void LoadScene(std::string_view name) {
  Engine::current().scenes().Load(name, LoadMode::Immediate);
}
void LoadSceneAsync(std::string_view name) {
  Engine::current().scenes().Load(name, LoadMode::Background);
}
void UnloadSceneAsync(std::string_view name) {
  Engine::current().scenes().Unload(name);
}
void LoadScene(int buildIndex) {
  Engine::current().scenes().LoadSingle(buildIndex);
}
bool IsLoaded(std::string_view name) {
  return Engine::current().scenes().IsLoaded(name);
}
bool IsLoading(std::string_view name) {
  return Engine::current().scenes().IsLoading(name);
}
// Null also while the scene is still queued or being built.
Scene* GetSceneByName(std::string_view name) {
  return Engine::current().scenes().Get(name);
}
Scene* GetActiveScene() {
  return Engine::current().scenes().active();
}
}  // namespace SceneManager

}  // namespace zarn
