/*
 * Builds trees of scene objects from JSON in two phases, and writes object trees back to the same
 * form. Build creates the objects and components and loads their fields, while DeferRef parks the
 * references met on the way; ResolveAll looks them up afterwards, when their targets exist. The
 * inherited file, object, component and field members record the place being loaded, so they are
 * set before a step that can fail and copied with each parked reference. What was built is
 * discarded by the destructor unless Keep has been called.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <charconv>

#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace zarn {

SceneLoader::SceneLoader(Engine& engine, std::string fileName, std::string sceneName)
    : engine_(engine), sceneName_(std::move(sceneName)) {
  file = std::move(fileName);
}

SceneLoader::~SceneLoader() {
  // An exception during Build or ResolveAll thus cleans up by itself. Keep has to be called once
  // the objects are taken over, or they are destroyed along with the loader.
  if (!kept_) Discard();
}

const AssetStore& SceneLoader::assets() const {
  return engine_.assets();
}

namespace {
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                   "rotation", "scale", "components", "children"};
}  // namespace

SceneObject* SceneLoader::Build(const Json& j, SceneObject* parent) {
  int depth = 0;
  // Existing ancestors count too, so the depth limit holds for the whole tree and not just the
  // part being added. A null parent gives depth 0, a root as parent gives 1.
  for (const SceneObject* p = parent; p; p = p->parentObject()) ++depth;
  return BuildAt(j, parent, parent ? parent->path() : std::string(), depth);
}

// The parent's path comes down the recursion: asking each object for its
// path walks up the whole chain and made deep trees quadratic to load.
SceneObject* SceneLoader::BuildAt(const Json& j, SceneObject* parent, const std::string& parentPath,
                                  int depth) {
  // Until the name is known, errors point at a placeholder such as "/Room/?".
  object = parentPath + "/?";
  component.clear();
  field.clear();
  if (!j.is_object()) Fail("an object must be a JSON object");
  if (!j.contains("name") || !j["name"].is_string()) Fail("every object needs a \"name\" string");
  const std::string name = j["name"].get<std::string>();
  const std::string path = parentPath + "/" + name;
  object = path;
  // Roots have depth 0, so depths 0 to 63 pass, which makes 64 levels. The check comes before
  // anything is created for this object.
  if (depth >= kMaxObjectDepth)
    Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  for (const auto& [key, v] : j.items()) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
      Fail("unknown key \"" + key +
           "\" (an object has name, tag, layer, active, position, "
           "rotation, scale, components, children)");
  }

  auto owned = std::make_unique<SceneObject>();
  SceneObject* o = owned.get();
  o->name_ = name;
  // The engine owns the object from here on and `o` stays a plain pointer. The object is linked
  // below before its fields load, so that after a failure Discard can reach it from its root.
  engine_.RegisterObject(std::move(owned));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }

  if (j.contains("tag")) {
    field = "tag";
    if (!j["tag"].is_string()) Fail("expected a string");
    o->tag_ = j["tag"].get<std::string>();
  }
  if (j.contains("layer")) {
    field = "layer";
    const Json& l = j["layer"];
    if (l.is_string()) {
      int layer = Layers::NameToLayer(l.get<std::string>());
      if (layer < 0) Fail("no layer named \"" + l.get<std::string>() + "\"");
      // Names and numbers end up as the same index. A number outside 0 to 31 is refused here,
      // whereas SetLayer clamps it.
      o->layer_ = layer;
    } else if (const auto n = WholeNumberIn(l, 0, 31)) {
      o->layer_ = static_cast<int>(*n);
    } else {
      Fail("expected a layer number 0 to 31 or a layer name");
    }
  }
  if (j.contains("active")) {
    field = "active";
    // Loading writes straight into the members, past SetActive and the transform setters, so it
    // reports no activity change and takes no transform stamp.
    FieldTraits<bool>::Load(o->active_, j["active"], *this);
  }
  if (j.contains("position")) {
    field = "position";
    FieldTraits<Vec3>::Load(o->localPosition_, j["position"], *this);
  }
  if (j.contains("rotation")) {
    field = "rotation";
    FieldTraits<Quat>::Load(o->localRotation_, j["rotation"], *this);
  }
  if (j.contains("scale")) {
    field = "scale";
    FieldTraits<Vec3>::Load(o->localScale_, j["scale"], *this);
  }
  field.clear();

  if (j.contains("components")) {
    const Json& comps = j["components"];
    if (!comps.is_array()) Fail("\"components\" must be a list");
    for (const Json& cj : comps) {
      // Cleared so that a malformed entry is not blamed on the component before it.
      component.clear();
      field.clear();
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail("every component needs a \"type\" string");
      const std::string type = cj["type"].get<std::string>();
      component = type;
      const TypeInfo* info = Registry::Find(type);
      if (!info) Fail("unknown component type \"" + type + "\"");
      if (!info->create) Fail("component type \"" + type + "\" cannot be placed in a scene");
      std::unique_ptr<Component> c = info->create();
      c->object_ = o;
      c->type_ = info;
      c->id_ = engine_.RegisterComponent(c.get());
      Component& ref = *c;
      // The object takes ownership before the fields load, so a field that fails does not leave
      // the component without an owner. `ref` stays valid because moving the unique_ptr does not
      // move the component.
      o->components_.push_back(std::move(c));
      // Fields load in the order of the JSON keys, and a field that is absent keeps the value it
      // had from create().
      for (const auto& [key, v] : cj.items()) {
        if (key == "type") continue;
        field = key;
        if (key == "enabled") {
          FieldTraits<bool>::Load(ref.enabled_, v, *this);
          continue;
        }
        const FieldInfo* f = info->FindField(key);
        if (!f) Fail("unknown field (" + type + " has no field \"" + key + "\")");
        f->load(ref, v, *this);
      }
      field.clear();
    }
  }
  component.clear();

  if (j.contains("children")) {
    const Json& kids = j["children"];
    if (!kids.is_array()) Fail("\"children\" must be a list");
    // The children come last, since each call overwrites the current place; `object` is set back
    // afterwards so that the caller sees this object's path again.
    for (const Json& k : kids) BuildAt(k, o, path, depth + 1);
  }
  object = path;
  return o;
}

void SceneLoader::AddTemplate(SceneObject* t) {
  // Taking it out of roots_ keeps "/Name" references from finding a template, and keeps Discard
  // from destroying it twice.
  roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
  templates_.push_back(t);
}

void SceneLoader::DeferRef(const Json& j, std::string want, std::function<bool(ObjectRef)> assign) {
  if (!j.is_null() && !j.is_string()) Fail("expected a reference: a path string or null");
  // The place is copied because the loader will have moved on by the time the reference is
  // resolved. `want` is used only in the error text when `assign` returns false.
  pending_.push_back({j, file, std::move(want), object, component, field, std::move(assign)});
}

// Splits "/Room/Door" into the root name "Room" and the rest "Door". The first root with that name
// decides: if it lacks the rest, later roots of the same name are not tried.
SceneObject* SceneLoader::FindStaged(std::string_view path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (SceneObject* r : roots_)
    if (r->name() == first) return rest.empty() ? r : r->Find(rest).get();
  return nullptr;
}

SceneObject* SceneLoader::Lookup(const std::string& ref) const {
  if (ref.empty()) return nullptr;
  if (ref[0] == '~') {
    if (!cloneRoot_) return nullptr;
    SceneObject* cur = cloneRoot_;
    std::string_view rest = std::string_view(ref).substr(1);
    // Each round takes one "/#index" step: "~/#2/#0" goes to the root's child 2 and then to that
    // object's child 0, and a bare "~" is the root itself. Stray characters after a number fail at
    // the start of the next round, where "/#" is required.
    while (!rest.empty()) {
      if (rest.size() < 3 || rest[0] != '/' || rest[1] != '#') return nullptr;
      rest.remove_prefix(2);
      int idx = 0;
      auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), idx);
      if (ec != std::errc()) return nullptr;
      rest.remove_prefix(static_cast<std::size_t>(ptr - rest.data()));
      if (idx < 0 || idx >= cur->childCount()) return nullptr;
      cur = cur->children()[static_cast<std::size_t>(idx)];
    }
    return cur;
  }
  if (ref[0] == '#') {
    // "#index:serial", as Save writes a reference to a live object.
    const std::string_view id = std::string_view(ref).substr(1);
    const auto colon = id.find(':');
    if (colon == std::string_view::npos) return nullptr;
    const auto idx = ParseWholeNumber<std::uint32_t>(id.substr(0, colon));
    const auto serial = ParseWholeNumber<std::uint32_t>(id.substr(colon + 1));
    if (!idx || !serial) return nullptr;
    return engine_.ResolveObject({*idx, *serial});
  }
  // Tested before the general colon search below, which would read "template" as the name of a
  // scene.
  if (ref.rfind("template:", 0) == 0) {
    // "template:Name" or "template:Name/Child/Path"
    const std::string rest = ref.substr(9);
    const auto slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    for (SceneObject* t : templates_)
      if (t->name() == name)
        return slash == std::string::npos ? t : t->Find(rest.substr(slash + 1)).get();
    return nullptr;
  }
  if (ref[0] == '/') return FindStaged(ref);
  auto colon = ref.find(':');
  if (colon == std::string::npos) return nullptr;
  const std::string sceneName = ref.substr(0, colon);
  const std::string path = ref.substr(colon + 1);
  // A reference that names the scene being loaded is looked up among the staged objects, ahead of
  // asking the engine for a scene of that name.
  if (sceneName == sceneName_) return FindStaged(path);
  Scene* s = engine_.scenes().Get(sceneName);
  if (!s) return nullptr;
  if (path.rfind("template:", 0) == 0) return s->FindTemplate(path.substr(9)).get();
  return s->Find(path).get();
}

// Call it after the objects and templates are built, and after SetCloneRoot when there are "~"
// references. It stops at the first reference that fails, with the recorded place restored for the
// message.
void SceneLoader::ResolveAll() {
  for (Pending& p : pending_) {
    file = p.file;  // a scene's parts each name their own file
    object = p.object;
    component = p.component;
    field = p.field;
    if (p.ref.is_null()) {
      p.assign(ObjectRef());
      continue;
    }
    const std::string ref = p.ref.get<std::string>();
    SceneObject* target = Lookup(ref);
    if (!target) Fail("dangling reference \"" + ref + "\": no such object");
    if (!p.assign(ObjectRef(target)))
      Fail("reference \"" + ref + "\" has no " + p.want + " component");
  }
  pending_.clear();
}

void SceneLoader::Discard() {
  pending_.clear();
  for (SceneObject* t : templates_) engine_.DestroyNow(*t);
  for (SceneObject* r : roots_) {
    r->parent_ = nullptr;
    r->scene_ = nullptr;
    engine_.DestroyNow(*r);
  }
  // With the lists emptied, a second Discard, such as the one from the destructor, finds nothing
  // to destroy.
  roots_.clear();
  templates_.clear();
}

// Header values are written even when they equal the defaults, while "enabled" appears only when
// false and "children" only when there are some. Children keep their order, which the index paths
// of CloneSaveContext depend on.
Json SceneLoader::Save(const SceneObject& o, const SaveContext& refs) {
  Json j = Json::object();
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  j["position"] = FieldTraits<Vec3>::Save(o.localPosition(), refs);
  j["rotation"] = FieldTraits<Quat>::Save(o.localRotation(), refs);
  j["scale"] = FieldTraits<Vec3>::Save(o.localScale(), refs);
  Json comps = Json::array();
  for (const auto& c : o.components()) {
    Json cj = Json::object();
    cj["type"] = c->typeName();
    if (!c->enabled()) cj["enabled"] = false;
    for (const FieldInfo& f : c->type().fields) cj[f.name] = f.save(*c, refs);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  if (o.childCount()) {
    Json kids = Json::array();
    for (const SceneObject* k : o.children()) kids.push_back(Save(*k, refs));
    j["children"] = std::move(kids);
  }
  return j;
}

Json CloneSaveContext::Ref(ObjectRef ref) const {
  const SceneObject* o = ref.get();
  // An empty reference, or one whose object is gone, is saved as JSON null.
  if (!o) return nullptr;
  std::vector<int> indices;
  for (const SceneObject* cur = o; cur; cur = cur->parentObject()) {
    // The root is tested before its parent is asked for, so the climb ends there even when the
    // root itself sits under another object.
    if (cur == &root_) {
      std::string path = "~";
      // The indices were gathered from the bottom up, so they are written in reverse: {0, 2}
      // becomes "~/#2/#0". Unlike names, they stay exact when siblings are called the same.
      for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        path += "/#" + std::to_string(*it);
      return path;
    }
    const SceneObject* p = cur->parentObject();
    if (!p) break;
    const auto& sib = p->children();
    indices.push_back(static_cast<int>(std::find(sib.begin(), sib.end(), cur) - sib.begin()));
  }
  // The climb ended without meeting the root, so the target lies outside the copy and is named by
  // its id, which Lookup resolves through the engine.
  return "#" + std::to_string(o->id().index) + ":" + std::to_string(o->id().serial);
}

}  // namespace zarn
