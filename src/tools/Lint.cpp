/*
 * Holds loaded scenes up against tables of what the game's code reads from them and collects the
 * mismatches. LintScenes starts an engine, loads each scene in turn together with the scenes it
 * runs beside, and hands them to a SceneLint. That walks the objects and templates, matches
 * components to catalogues by type name, groups a component's needs by list, and checks the length
 * of a list before its entries. Load failures and unmet needs land in one shared vector, in the
 * order they are met. The other scenes must stay loaded until the walk is over, because tagged
 * objects are looked up in them.
 */
#include "tools/Lint.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <span>

#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"
#include "platform/core/Core.h"
#include "platform/core/Errors.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneParts.h"
#include "tools/LintNeeds.h"

namespace zarn::tools {

// An empty field is left out together with its colon, as for a scene that did not load. With a
// field, the text after the file reads "Island:/Triggers/Tr03: Tr_Events.objects[2]: none: event 6
// needs a AudioSource there".
std::string LintProblem::Line() const {
  std::string s = file + ": " + object;
  if (!field.empty()) s += ": " + field;
  return s + ": " + what;
}

namespace {

// Which file of a scene holds each root object and template, by name: the
// scene's own file or one of its parts.
std::map<std::string, std::string> FilesByRoot(SceneSystem& scenes, const std::string& name) {
  // Objects and templates share this one map, and emplace keeps the first file seen for a name, so
  // a repeat in a later part changes nothing.
  std::map<std::string, std::string> files;
  std::string file;
  // This call also fills `file`, which CollectSceneParts needs below, so it has to come first.
  const Json& doc = scenes.Document(name, &file);
  // The return type is spelled out because a lambda without it would return a copy of the Json,
  // not the reference.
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

// A scene loaded next to the checked one. The pointer is borrowed from the scene system, so the
// scene may be unloaded only after SceneLint::Run returns.
struct LoadedBeside {
  Scene* scene;
  std::map<std::string, std::string> files;  // as FilesByRoot
};

// A list a need reads, found as the code finds it.
struct ListView {
  SceneObject* holder = nullptr;  // the object whose component holds the list
  // Resolve hands out a view only once this and `field` are both set, so the checks use them
  // without testing.
  Component* comp = nullptr;
  const FieldInfo* field = nullptr;
  std::string name;  // "Scene_Events.objects"
};

// Checks one loaded scene. It keeps references to the scene and to the caller's problem list, so
// both must outlive it.
class SceneLint {
 public:
  // `beside`: the scenes loaded with this one (the base scene, a host
  // scene), looked in after it for tagged objects.
  SceneLint(Scene& scene, std::map<std::string, std::string> files,
            std::vector<LoadedBeside> beside, std::vector<LintProblem>& out)
      : scene_(scene), files_(std::move(files)), beside_(std::move(beside)), out_(out) {}

  // `files_` names plain root objects as well as templates; FindTemplate tells them apart, and a
  // name it does not find is passed over.
  void Run() {
    for (ObjectRef r : scene_.GetRootGameObjects()) Walk(*r, *r);
    // Templates are reached by name: copies of them carry the same needs.
    for (const auto& [name, file] : files_)
      if (ObjectRef t = scene_.FindTemplate(name)) Walk(*t, *t);
  }

 private:
  // Goes depth first, and hands `root` down unchanged so that Report can find the file of an
  // object deep inside a template.
  void Walk(SceneObject& o, SceneObject& root) {
    for (const auto& c : o.components())
      for (const Catalogue& cat : Catalogues())
        if (c->type().name == cat.type) Check(cat, *c, root);
    for (SceneObject* child : o.children()) Walk(*child, root);
  }

  // `root`: the root the object was reached from (templates have no scene
  // of their own to ask).
  void Report(SceneObject& root, SceneObject& o, std::string field, std::string what) {
    // A tagged holder may live in a scene beside this one, and then that scene's name and files
    // apply.
    const LoadedBeside* other = nullptr;
    for (const LoadedBeside& b : beside_)
      if (o.scene() == b.scene) other = &b;
    const auto& files = other ? other->files : files_;
    // `root` belongs to the component that has the need. For a holder in another scene it is the
    // wrong root, so the loop climbs from the holder to its own topmost parent.
    SceneObject* top = &root;
    if (other)
      for (top = &o; top->parentObject();) top = top->parentObject();
    auto f = files.find(top->name());
    const std::string& sceneName = other ? other->scene->name() : scene_.name();
    // A root the map does not know is reported under the scene's name instead of a file.
    out_.push_back({f == files.end() ? sceneName : f->second, sceneName + ":" + o.path(),
                    std::move(field), std::move(what)});
  }

  // The first object tagged `tag` that carries a `type`, in this scene and
  // then in the base scene, active or not: the game finds it once loaded.
  Component* Tagged(std::string_view tag, std::string_view type) {
    // The scene's own tagged object wins over one in the scenes beside it. Templates are not
    // searched.
    for (ObjectRef r : scene_.GetRootGameObjects())
      if (Component* c = TaggedIn(*r, tag, type)) return c;
    for (const LoadedBeside& b : beside_)
      for (ObjectRef r : b.scene->GetRootGameObjects())
        if (Component* c = TaggedIn(*r, tag, type)) return c;
    return nullptr;
  }
  static Component* TaggedIn(SceneObject& o, std::string_view tag, std::string_view type) {
    // A matching tag without the component does not end the search, so several objects can share a
    // tag and be told apart by what they carry.
    if (o.tag() == tag)
      if (Component* c = o.GetComponentByName(type)) return c;
    for (SceneObject* child : o.children())
      if (Component* c = TaggedIn(*child, tag, type)) return c;
    return nullptr;
  }

  void Check(const Catalogue& cat, Component& c, SceneObject& root) {
    // Stays kEvery when the catalogue does not go by id; all of its rows are then taken.
    int id = kEvery;
    std::string user = cat.user;
    if (cat.byId) {
      // Without an id there is no way to choose rows, so such a component is passed over with no
      // report.
      const FieldInfo* idField = c.type().FindField("id");
      if (!idField) return;
      id = static_cast<int>(idField->get(c).AsNumber());
      user.append(1, ' ').append(std::to_string(id));
    }
    // One pass per list, in the order the table first names it.
    std::vector<std::string> lists;
    // Event 6 gives five lists: its own objects, the island director's objects, the respawn
    // points, the subtitles and the notifications. Grouping lets a list that is too short be
    // reported once per reader.
    for (const ListNeed& need : cat.needs)
      if ((!cat.byId || need.id == id || need.id == kEvery) &&
          std::find(lists.begin(), lists.end(), need.list) == lists.end())
        lists.emplace_back(need.list);
    for (const std::string& list : lists) {
      std::vector<const ListNeed*> needs;
      for (const ListNeed& need : cat.needs)
        if ((!cat.byId || need.id == id || need.id == kEvery) && need.list == list)
          needs.push_back(&need);
      // The empty and "text:" forms must be sorted out before CheckList, which would take "text"
      // for an object tag.
      if (list.empty())
        CheckSelf(root, c, needs, user);
      else if (list.rfind("text:", 0) == 0)
        CheckTexts(root, c, list.substr(5), needs, user);
      else
        CheckList(root, c, list, needs, user);
    }
  }

  // The index of these rows plays no part. A row with `has` must also name its `component`, since
  // the message is built from that pointer.
  void CheckSelf(SceneObject& root, Component& c, const std::vector<const ListNeed*>& needs,
                 const std::string& user) {
    for (const ListNeed* need : needs)
      if (need->has && !need->has(c.gameObject()))
        Report(root, c.gameObject(), c.type().name,
               std::string("the object has no ") + need->component + " (" + user +
                   " needs one on itself)");
  }

  void CheckTexts(SceneObject& root, Component& c, const std::string& table,
                  const std::vector<const ListNeed*>& needs, const std::string& user) {
    const bool subtitles = table == "subtitles";
    for (const ListNeed* need : needs) {
      std::string missing;
      // Language 0 is English and 1 is Spanish. English is tried first, so `missing` ends up as
      // "English", "Spanish" or "English and Spanish", and two gaps still make one problem.
      for (int lang : {0, 1}) {
        const std::string_view text =
            subtitles ? SubtitleText(lang, need->index) : NotificationText(lang, need->index);
        if (text.empty())
          missing += missing.empty() ? (lang ? "Spanish" : "English") : " and Spanish";
      }
      if (!missing.empty())
        Report(root, c.gameObject(), c.type().name,
               std::string(subtitles ? "subtitle " : "notification ") +
                   std::to_string(need->index) + " has no " + missing + " text in texts/" + table +
                   ".json (" + user + " shows it)");
    }
  }

  // "objects" on the component itself, or "TAG:Type.field" on the tagged object.
  std::optional<ListView> Resolve(SceneObject& root, Component& c, const std::string& list,
                                  const std::string& user) {
    ListView v;
    std::string fieldName = list;
    const auto colon = list.find(':');
    if (colon == std::string::npos) {
      v.comp = &c;
      v.name = c.type().name + "." + list;
    } else {
      // In "SME:Scene_Events.objects" the colon is at 3 and the dot at 16, so the type is the 12
      // characters from 4, "Scene_Events", and the field is "objects". The dot is looked for after
      // the colon only.
      const auto dot = list.find('.', colon);
      const std::string tag = list.substr(0, colon);
      const std::string type = list.substr(colon + 1, dot - colon - 1);
      fieldName = list.substr(dot + 1);
      v.name = list.substr(colon + 1);
      v.comp = Tagged(tag, type);
      if (!v.comp) {
        // Once per user and missing holder: the rows behind it say nothing more.
        Report(
            root, c.gameObject(), c.type().name,
            user + " needs a " + type + " on the object tagged " + tag + " (for " + v.name + ")");
        return std::nullopt;
      }
    }
    v.holder = &v.comp->gameObject();
    v.field = v.comp->type().FindField(fieldName);
    // Reported on the component that reads the field, because there is no list on the holder to
    // point at.
    if (!v.field) {
      Report(root, c.gameObject(), c.type().name,
             user + " reads " + v.name + ", which " + v.comp->type().name + " does not have");
      return std::nullopt;
    }
    return v;
  }

  void CheckList(SceneObject& root, Component& c, const std::string& list,
                 const std::vector<const ListNeed*>& needs, const std::string& user) {
    std::optional<ListView> v = Resolve(root, c, list, user);
    if (!v) return;
    int length = 0;
    // The highest index asked for sets the length: door 0 reads entries 0 to 3 and needs 4. kEach
    // and kItself are negative and never raise it above 0.
    for (const ListNeed* need : needs) length = std::max(length, need->index + 1);
    // A negative size marks a field that is a single value rather than a list. It skips the length
    // check and is read whole below.
    const int size = v->field->size(*v->comp);
    // A list too short is one problem, not one per entry it lacks.
    if (size >= 0 && size < length) {
      Report(root, *v->holder, v->name,
             "too short: " + user + " reads entries up to [" + std::to_string(length - 1) +
                 "], the list has " + std::to_string(size));
      return;
    }
    for (const ListNeed* need : needs) {
      if (need->index == kEach && size >= 0) {
        for (int i = 0; i < size; ++i) CheckEntry(root, *v, i, *need, user);
      } else {
        CheckEntry(root, *v, size < 0 ? kItself : need->index, *need, user);
      }
    }
  }

  void CheckEntry(SceneObject& root, const ListView& v, int index, const ListNeed& need,
                  const std::string& user) {
    const bool itself = index == kItself;
    const std::string field = itself ? v.name : v.name + "[" + std::to_string(index) + "]";
    const Value entry = itself ? v.field->get(*v.comp) : v.field->getAt(*v.comp, index);
    const bool isObject = entry.is<ObjectRef>();
    // An entry can be empty in two ways: no value at all, or an object reference that points to
    // nothing. With `filledByCode` either one is accepted.
    if (entry.isNone() || (isObject && !entry.AsObject())) {
      if (!need.filledByCode)
        Report(
            root, *v.holder, field,
            "none: " + user + " needs " +
                (need.component ? std::string("a ") + need.component : std::string("an object")) +
                " there");
      return;
    }
    // Values that are not objects only have to be present; there is no component to ask for.
    if (!need.has || !isObject) return;
    ObjectRef obj = entry.AsObject();
    if (!need.has(*obj))
      Report(root, *v.holder, field,
             obj->path() + " has no " + need.component + " (" + user + " needs one)");
  }

  Scene& scene_;
  std::map<std::string, std::string> files_;
  std::vector<LoadedBeside> beside_;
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
    // The engine lives in this inner block so that it is gone before its data directory is
    // removed.
    Engine engine(config);
    SceneSystem& scenes = engine.scenes();
    std::vector<std::string> list = names.empty() ? scenes.buildList() : names;
    // All names are checked before any scene is linted, so one unknown name stops the whole run.
    for (const std::string& name : list)
      if (scenes.BuildIndexOf(name) < 0)
        throw ContentError((contentDir / "scenes" / "build.json").string() + ": no scene named \"" +
                           name + "\" in the build list");
    // A scene the game only loads beside another: that one's loaded too.
    auto load = [&](const std::string& name, bool& loadedHere, bool report) -> Scene* {
      Scene* scene = scenes.Get(name);
      // Records whether this call had to load the scene, so that the loop unloads only what it
      // brought in and leaves the base scene alone.
      loadedHere = !scene;
      if (!scene) {
        try {
          std::string file;
          scene = &scenes.LoadFromJson(name, scenes.Document(name, &file), file);
        } catch (const ContentError& e) {
          // A host that does not load is reported on its own turn.
          if (report)
            out.push_back({(contentDir / "scenes" / (name + ".json")).string(), name, "",
                           std::string("does not load: ") + e.what()});
          return nullptr;
        }
      }
      return scene;
    };
    for (const std::string& name : list) {
      bool loadedHere = false, hostLoadedHere = false;
      Scene* scene = load(name, loadedHere, true);
      if (!scene) continue;
      std::vector<LoadedBeside> beside;
      // The first loaded scene is taken as the base. When the base itself is being linted it is
      // not listed beside itself.
      Scene* base = scenes.loaded().empty() ? nullptr : scenes.loaded().front().get();
      if (base && base != scene) beside.push_back({base, FilesByRoot(scenes, base->name())});
      Scene* host = nullptr;
      // A host outside the build list, or one that fails to load, is left out, and the scene is
      // checked without it.
      for (const SceneHost& h : SceneHosts())
        if (name == h.scene && scenes.BuildIndexOf(h.host) >= 0 &&
            (host = load(h.host, hostLoadedHere, false)))
          beside.push_back({host, FilesByRoot(scenes, h.host)});
      SceneLint(*scene, FilesByRoot(scenes, name), std::move(beside), out).Run();
      if (loadedHere) scenes.UnloadNow(name);
      if (host && hostLoadedHere) scenes.UnloadNow(host->name());
    }
  }
  std::error_code ec;
  // The error_code form does not throw when the directory is missing or cannot be removed.
  std::filesystem::remove_all(config.dataDir, ec);
  return out;
}

}  // namespace zarn::tools
