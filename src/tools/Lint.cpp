#include "tools/Lint.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <span>

#include "platform/core/Core.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneParts.h"
#include "story/Doors.h"
#include "story/Scene_Events.h"
#include "story/Tr_Events.h"
#include "tools/LintNeeds.h"

namespace zarn::tools {

std::string LintProblem::Line() const {
  std::string s = file + ": " + object;
  if (!field.empty()) s += ": " + field;
  return s + ": " + what;
}

namespace {

// Which file of a scene holds each root object and template, by name: the
// scene's own file or one of its parts.
std::map<std::string, std::string> FilesByRoot(SceneSystem& scenes, const std::string& name) {
  std::map<std::string, std::string> files;
  std::string file;
  const Json& doc = scenes.Document(name, &file);
  auto read = [&](std::string_view n, std::string* f) -> const Json& {
    return scenes.Document(n, f);
  };
  for (const ScenePart& part : CollectSceneParts(name, doc, file, read))
    for (const char* key : {"objects", "templates"})
      if (part.doc->contains(key) && (*part.doc)[key].is_array())
        for (const Json& o : (*part.doc)[key])
          if (o.is_object() && o.contains("name") && o["name"].is_string())
            files.emplace(o["name"].get<std::string>(), part.file);
  return files;
}

class SceneLint {
 public:
  SceneLint(Scene& scene, std::map<std::string, std::string> files, std::vector<LintProblem>& out)
      : scene_(scene), files_(std::move(files)), out_(out) {}

  void Run() {
    for (ObjectRef r : scene_.GetRootGameObjects()) Walk(*r, *r);
    // Templates are reached by name: copies of them carry the same needs.
    for (const auto& [name, file] : files_)
      if (ObjectRef t = scene_.FindTemplate(name)) Walk(*t, *t);
  }

 private:
  void Walk(SceneObject& o, SceneObject& root) {
    for (const auto& c : o.components())
      if (auto* ev = dynamic_cast<Tr_Events*>(c.get()))
        CheckTrEvent(*ev, root);
      else if (auto* door = dynamic_cast<Doors*>(c.get()))
        CheckDoor(*door, root);
    for (SceneObject* child : o.children()) Walk(*child, root);
  }

  void Report(SceneObject& root, SceneObject& o, std::string field, std::string what) {
    auto f = files_.find(root.name());
    out_.push_back({f == files_.end() ? scene_.name() : f->second, scene_.name() + ":" + o.path(),
                    std::move(field), std::move(what)});
  }

  // The island director of this scene, found as the game finds it (the
  // object tagged "SME"), active or not.
  Scene_Events* IslandDirector() {
    for (ObjectRef r : scene_.GetRootGameObjects())
      if (auto* se = Find<Scene_Events>(*r)) return se;
    return nullptr;
  }
  template <class T>
  static T* Find(SceneObject& o) {
    if (auto* c = o.GetComponent<T>()) return c;
    for (SceneObject* child : o.children())
      if (auto* c = Find<T>(*child)) return c;
    return nullptr;
  }

  void CheckTrEvent(Tr_Events& ev, SceneObject& root) {
    CheckCatalogue(root, ev.gameObject(), "Tr_Events", ev.id, ev.objects, TrEventNeeds(),
                   "event " + std::to_string(ev.id));
  }
  void CheckDoor(Doors& door, SceneObject& root) {
    CheckCatalogue(root, door.gameObject(), "Doors", door.id, door.objects, DoorNeeds(),
                   "door " + std::to_string(door.id));
  }

  void CheckCatalogue(SceneObject& root, SceneObject& o, const std::string& type, int id,
                      const std::vector<ObjectRef>& objects, std::span<const ListNeed> needs,
                      const std::string& user) {
    const std::string ownList = type + ".objects";
    Scene_Events* se = nullptr;
    bool directorNeeded = false;
    int ownLength = 0, islandLength = 0;
    for (const ListNeed& need : needs) {
      if (need.id != id) continue;
      int& length = need.list == NeedList::Own ? ownLength : islandLength;
      length = std::max(length, need.index + 1);
      directorNeeded |= need.list == NeedList::Island;
    }
    if (directorNeeded && !(se = IslandDirector()))
      Report(root, o, type + ".id",
             user + " needs the island director (Scene_Events) in the scene");
    // A list too short is one problem, not one per entry it lacks.
    const bool ownShort = ShortList(root, o, ownList, objects, ownLength, user);
    const bool islandShort = se && ShortList(root, se->gameObject(), "Scene_Events.objects",
                                             se->objects, islandLength, user);
    for (const ListNeed& need : needs) {
      if (need.id != id) continue;
      if (need.list == NeedList::Own && !ownShort)
        CheckEntry(root, o, ownList, objects, need, user);
      else if (need.list == NeedList::Island && se && !islandShort)
        CheckEntry(root, se->gameObject(), "Scene_Events.objects", se->objects, need, user);
    }
  }

  bool ShortList(SceneObject& root, SceneObject& o, const std::string& list,
                 const std::vector<ObjectRef>& entries, int length, const std::string& user) {
    if (static_cast<int>(entries.size()) >= length) return false;
    Report(root, o, list,
           "too short: " + user + " reads entries up to [" + std::to_string(length - 1) +
               "], the list has " + std::to_string(entries.size()));
    return true;
  }

  void CheckEntry(SceneObject& root, SceneObject& o, const std::string& list,
                  const std::vector<ObjectRef>& entries, const ListNeed& need,
                  const std::string& user) {
    const std::string field = list + "[" + std::to_string(need.index) + "]";
    const ObjectRef& entry = entries[need.index];
    if (!entry) {
      Report(root, o, field, "none: " + user + " needs an object there");
    } else if (need.has && !need.has(*entry)) {
      Report(root, o, field,
             entry->path() + " has no " + need.component + " (" + user + " needs one)");
    }
  }

  Scene& scene_;
  std::map<std::string, std::string> files_;
  std::vector<LintProblem>& out_;
};

}  // namespace

std::vector<LintProblem> LintScenes(const std::filesystem::path& contentDir,
                                    const std::vector<std::string>& names) {
  EngineConfig config;
  config.contentDir = contentDir;
  config.headless = true;
  // The lint never writes preferences; a store of its own keeps the
  // player's out of reach.
  config.dataDir =
      std::filesystem::temp_directory_path() / ("zarn-lint-" + std::to_string(::getpid()));
  std::vector<LintProblem> out;
  {
    Engine engine(config);
    SceneSystem& scenes = engine.scenes();
    std::vector<std::string> list = names.empty() ? scenes.buildList() : names;
    for (const std::string& name : list)
      if (scenes.BuildIndexOf(name) < 0)
        throw ContentError((contentDir / "scenes" / "build.json").string() + ": no scene named \"" +
                           name + "\" in the build list");
    for (const std::string& name : list) {
      Scene* scene = scenes.Get(name);
      const bool loadedHere = !scene;
      if (!scene) {
        try {
          std::string file;
          scene = &scenes.LoadFromJson(name, scenes.Document(name, &file), file);
        } catch (const ContentError& e) {
          out.push_back({(contentDir / "scenes" / (name + ".json")).string(), name, "",
                         std::string("does not load: ") + e.what()});
          continue;
        }
      }
      SceneLint(*scene, FilesByRoot(scenes, name), out).Run();
      if (loadedHere) scenes.UnloadNow(name);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(config.dataDir, ec);
  return out;
}

}  // namespace zarn::tools
