/*
 * Runs the game frame by frame over the scene objects an engine owns. Step moves the clock, calls
 * services, component lists and routines in a fixed order, and applies queued destroys last.
 * Activate and Deactivate put components into the per-frame lists and take them out, in step with
 * the state of their objects. Ids pair a slot index with a serial, so they stop resolving once the
 * slot is freed. Component callbacks run under a catch for std::exception, so one that throws is
 * reported and the frame goes on.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <typeinfo>

#include "platform/core/Errors.h"
#include "platform/core/FrameProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transcript.h"

namespace zarn {
namespace {
// Shared by all engines of the process and not reset, so an id kept from an earlier engine does
// not match a new object in the same slot. Counting starts at 1 because serial 0 marks an empty
// id.
std::uint32_t g_objectSerial = 1;
std::uint32_t g_componentSerial = 1;

// A function-local static, so it exists whichever source file registers its factory first during
// static initialisation.
std::vector<Engine::ServiceFactory>& Factories() {
  static std::vector<Engine::ServiceFactory> f;
  return f;
}
constexpr int kUpdate = 0, kFixed = 1, kLate = 2;

// For a component of another class than its type names (none is made so
// today), the virtual call.
void VirtualUpdate(Component& c) {
  c.OnUpdate();
}
void VirtualFixedUpdate(Component& c) {
  c.OnFixedUpdate();
}
void VirtualLateUpdate(Component& c) {
  c.OnLateUpdate();
}
}  // namespace

Engine* Engine::current_ = nullptr;

namespace detail {
SceneObject* ResolveObject(ObjectId id) {
  Engine* e = Engine::tryCurrent();
  return e && id.serial ? e->ResolveObject(id) : nullptr;
}
Component* ResolveComponent(ComponentId id) {
  Engine* e = Engine::tryCurrent();
  return e && id.serial ? e->ResolveComponent(id) : nullptr;
}
void ThrowMissing(const char* what) {
  throw GameFault(std::string("missing ") + what + " reference");
}
}  // namespace detail

std::size_t Engine::NewServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

bool Engine::RegisterServiceFactory(ServiceFactory f) {
  Factories().push_back(std::move(f));
  return true;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  // Made current before anything else, so that code reached while building, such as a factory, can
  // use Engine::current().
  previous_ = current_;
  current_ = this;
  prefs_ = std::make_unique<Prefs>(Prefs::DataDir(config_.dataDir) / "prefs.json",
                                   PrefsWrites::InBackground);
  scheduler_ = std::make_unique<RoutineScheduler>();
  scenes_ = std::make_unique<SceneSystem>(*this);
  // content/assets.json and every content/assets/*.json, in name order.
  const auto manifest = config_.contentDir / "assets.json";
  if (std::filesystem::exists(manifest)) assets_.LoadManifest(manifest.string());
  const auto parts = config_.contentDir / "assets";
  if (std::filesystem::is_directory(parts)) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(parts))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) assets_.LoadManifest(f.string());
  }
  // Factories run after the manifests and before the first scene, so the services are there when
  // its objects load.
  for (auto& f : Factories()) f(*this);
  if (config_.loadBaseScene)
    scenes_->LoadBaseNow();
  else
    scenes_->CreateEmpty("Untitled");
}

Engine::~Engine() {
  // Tear down the scenes while the services they talk to are still here.
  // Callbacks may still create objects, so walk by index.
  BeginBulkDestroy();
  // Roots first, since each takes its children with it; the second pass picks up what callbacks
  // created meanwhile in slots already passed.
  for (std::uint32_t i = 0; i < objects_.slotCount(); ++i)
    if (SceneObject* o = objects_[i].obj.get(); o && !o->parent_) DestroyNow(*o);
  for (std::uint32_t i = 0; i < objects_.slotCount(); ++i)
    if (SceneObject* o = objects_[i].obj.get()) DestroyNow(*o);
  EndBulkDestroy();
  // These go before the services, so a service's destructor must not call scenes() or scheduler().
  scenes_.reset();
  scheduler_.reset();
  while (!services_.empty()) services_.pop_back();
  // Engines nest like a stack: destroy them in reverse order of creation, or current_ ends up
  // pointing at one already gone.
  current_ = previous_;
}

void Engine::ThrowNoEngine() {
  throw GameFault("no engine is running");
}

// Rounds to the nearest frame: RunFor(0.51, 60) gives floor(30.6 + 0.5) = 31 steps. A rate of zero
// or less throws before the first step, and RequestQuit ends the run early.
void Engine::RunFor(double seconds, int fps) {
  const auto frames = NumberAs<std::int64_t>(std::floor(seconds * fps + 0.5));
  if (!frames || fps <= 0)
    throw GameFault("RunFor(" + FormatNumber(seconds) + ", " + std::to_string(fps) +
                    "): not a number of frames");
  for (std::int64_t i = 0; i < *frames && !quit_; ++i) Step(1.0 / fps);
}

// Scaled time drives game time, delayed destroys and fixed steps, while unscaledTime runs on even
// at scale 0. Moving a phase changes what later callbacks see in the same frame.
void Engine::Step(double unscaledDt) {
  TimeState& t = time_;
  FrameProbe* const probe = ActiveFrameProbe();
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaledDt);
  t.deltaTime = static_cast<float>(unscaledDt * t.timeScale);
  t.time += unscaledDt * t.timeScale;
  t.unscaledTime += unscaledDt;
  scheduler_->SetClock(t.time, t.frameCount);

  for (auto& s : services_) s->OnFrameStart();
  if (probe) probe->PhaseEnd("services OnFrameStart");
  scenes_->ProcessDue(t.frameCount);
  if (probe) probe->PhaseEnd("scene loads");
  // Entries not yet due move to the front, the due ones to the tail in the order they were queued.
  // Destroy gets no delay here, so it leaves this vector alone and the iterators stay valid.
  if (!delayedDestroy_.empty()) {
    auto due =
        std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(),
                              [&](const DelayedDestroy& d) { return d.due > t.time + 1e-6; });
    for (auto it = due; it != delayedDestroy_.end(); ++it) Destroy(it->obj);
    delayedDestroy_.erase(due, delayedDestroy_.end());
  }
  RunPendingStarts();
  if (probe) probe->PhaseEnd("OnStart");

  t.fixedAccumulator += unscaledDt * t.timeScale;
  // The tolerance absorbs a float step such as 1.0f / 60 against a double frame time.
  while (t.fixedAccumulator + 1e-6 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    // At 60 frames a second and a step of 0.02, the first frame holds 0.0167 and runs no step; the
    // second holds 0.0333, runs one and carries 0.0133 over. Six frames make five steps.
    t.fixedAccumulator -= t.fixedDeltaTime;
    const float frameDelta = t.deltaTime;
    // Callbacks in a fixed step read the step length through Time::deltaTime(); the frame's own
    // value is put back afterwards.
    t.deltaTime = t.fixedDeltaTime;
    t.inFixedStep = true;
    RunList(kFixed, "OnFixedUpdate");
    if (probe) probe->PhaseEnd("OnFixedUpdate");
    for (auto& s : services_) s->OnFixedStep(t.fixedDeltaTime);
    if (probe) probe->PhaseEnd("services OnFixedStep (physics)");
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }
  // Components enabled by the fixed steps get OnStart here, ahead of the OnUpdate list they have
  // already joined.
  RunPendingStarts();
  if (probe) probe->PhaseEnd("OnStart");

  RunList(kUpdate, "OnUpdate");
  if (probe) probe->PhaseEnd("OnUpdate");
  scheduler_->Drain(t.time, t.frameCount);
  if (probe) probe->PhaseEnd("routines");
  for (auto& s : services_) s->OnAfterUpdate();
  if (probe) probe->PhaseEnd("services OnAfterUpdate");
  RunList(kLate, "OnLateUpdate");
  if (probe) probe->PhaseEnd("OnLateUpdate");
  for (auto& s : services_) s->OnFrameEnd();
  if (probe) probe->PhaseEnd("services OnFrameEnd");
  // Destroy calls made during the frame take effect here, while no list is being run. Compaction
  // follows because removals leave null entries.
  ProcessDestroys();
  CompactLists();
  if (probe) probe->PhaseEnd("destroys");
}

void Engine::RunList(int list, const char* name) {
  // Components enabled during the run join the end of the list and wait for
  // the next frame; the list may grow (and move), so every entry is read
  // through the vector.
  auto& l = lists_[list];
  const std::size_t n = l.size();
  if (FrameProbe* const probe = ActiveFrameProbe()) {
    // One clock read a call, not two: each call's end is the next one's
    // start. The frame watchdog is on in every run of `zarn run`.
    auto since = FrameProbe::Clock::now();
    for (std::size_t i = 0; i < n; ++i) {
      const FrameEntry e = l[i];
      if (!e.comp) continue;
      bool faulted = false;
      try {
        e.call(*e.comp);
      } catch (const std::exception& ex) {
        faulted = true;
        ReportFault(*e.comp, name, ex.what());
      }
      const auto now = FrameProbe::Clock::now();
      if (!faulted) probe->Call(*e.comp, name, std::chrono::duration<double>(now - since).count());
      since = now;
    }
    return;
  }
  // Components live wherever the heap put them, so each call would wait for
  // its component's memory; fetching a few ahead overlaps those waits. The
  // first two lines hold the engine's fields and most of a script's own.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n)
      if (const Component* next = l[i + kAhead].comp) {
        __builtin_prefetch(next);
        __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
      }
    // A copy, because the call may grow the list and move its storage. An entry nulled earlier in
    // this run is skipped, so a component disabled by another gets no further call.
    const FrameEntry e = l[i];
    if (!e.comp) continue;
    try {
      e.call(*e.comp);
    } catch (const std::exception& ex) {
      ReportFault(*e.comp, name, ex.what());
    }
  }
}

void Engine::RunPendingStarts() {
  FrameProbe* const probe = ActiveFrameProbe();
  // An OnStart may enable components that queue their own start, hence the rounds. After eight the
  // rest wait for the next call, which bounds a chain that keeps creating more.
  for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
    std::vector<ComponentId> batch;
    batch.swap(pendingStart_);
    for (ComponentId id : batch) {
      Component* c = ResolveComponent(id);
      // Ids of destroyed components no longer resolve. One disabled before its start is dropped
      // here and queued again by Activate; one queued twice starts once.
      if (!c || c->started_ || !c->enabledCalled_) continue;
      // Set before the call, so an OnStart that throws is not tried again.
      c->started_ = true;
      Guard(*c, "OnStart", [&] { ProbedCall(probe, *c, "OnStart", [c] { c->OnStart(); }); });
    }
  }
}

// Each fault counts and becomes lastFault_, but is logged only the first time for that component
// and callback: an OnUpdate throwing for 100 frames adds 100 to the count and one line to the log.
void Engine::ReportFault(Component& c, const char* callback, const char* what) {
  ++faultCount_;
  const std::uint64_t key =
      (static_cast<std::uint64_t>(c.id().serial) << 16) ^ std::hash<std::string>{}(callback);
  lastFault_ = "fault in " + c.describeForLog() + " " + callback + ": " + what;
  if (faultLogged_.emplace(key, true).second) {
    log::Error(lastFault_);
    if (Transcript::enabled()) Transcript::Line(lastFault_);
  }
}

// ---- activation ----
void Engine::Activate(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    Guard(c, "OnCreate", [&c] { c.OnCreate(); });
  }
  if (!c.enabled_ || c.enabledCalled_ || !c.object_->activeInHierarchy()) return;
  c.enabledCalled_ = true;
  const TypeInfo& t = *c.type_;
  const bool want[3] = {t.hasUpdate, t.hasFixedUpdate, t.hasLateUpdate};
  // The type's direct functions are used only when the object is exactly that class; a subclass
  // needs the virtual call to reach its overrides.
  const bool exact = t.cls && typeid(c) == *t.cls;
  const TypeInfo::FrameCall calls[3] = {
      exact ? t.update : &VirtualUpdate,
      exact ? t.fixedUpdate : &VirtualFixedUpdate,
      exact ? t.lateUpdate : &VirtualLateUpdate,
  };
  for (int i = 0; i < 3; ++i)
    if (want[i]) {
      c.listSlot_[i] = static_cast<int>(lists_[i].size());
      lists_[i].push_back({&c, calls[i]});
    }
  // OnEnable may disable the component again; the start is queued even so, and RunPendingStarts
  // drops it.
  Guard(c, "OnEnable", [&c] { c.OnEnable(); });
  if (!c.started_) pendingStart_.push_back(c.id_);
}

void Engine::Deactivate(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  for (int i = 0; i < 3; ++i)
    if (c.listSlot_[i] >= 0) {
      // Nulled, not erased: RunList may be walking this list, and erasing would shift the entries
      // that other components' listSlot_ point to.
      lists_[i][static_cast<std::size_t>(c.listSlot_[i])].comp = nullptr;
      c.listSlot_[i] = -1;
      listsDirty_ = true;
    }
  Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

// Parents come before children. The tests are repeated ahead of each call because an earlier
// callback may have switched the object off or moved a child elsewhere.
void Engine::ActivateTree(SceneObject& o) {
  // Awake (OnCreate) runs for an object the first time it is active in the
  // hierarchy; callbacks may add components or children, so walk copies.
  std::vector<Component*> comps;
  for (auto& c : o.components_) comps.push_back(c.get());
  for (Component* c : comps)
    if (o.activeInHierarchy()) Activate(*c);
  std::vector<SceneObject*> kids = o.children_;
  for (SceneObject* k : kids)
    if (k->active_ && k->parent_ == &o && k->activeInHierarchy()) ActivateTree(*k);
}

void Engine::DeactivateTree(SceneObject& o) {
  std::vector<Component*> comps;
  for (auto& c : o.components_) comps.push_back(c.get());
  for (Component* c : comps) Deactivate(*c);
  std::vector<SceneObject*> kids = o.children_;
  for (SceneObject* k : kids)
    if (k->active_ && k->parent_ == &o) DeactivateTree(*k);
}

void Engine::OnActiveChanged(SceneObject& obj, bool nowActive) {
  if (nowActive)
    ActivateTree(obj);
  else
    DeactivateTree(obj);
}

void Engine::OnComponentEnabledChanged(Component& c) {
  if (!c.object_->live_ || !c.object_->activeInHierarchy()) return;
  if (c.enabled_)
    Activate(c);
  else
    Deactivate(c);
}

void Engine::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  for (int i = 0; i < 3; ++i) {
    auto& l = lists_[i];
    std::size_t k = 0;
    // Order is kept and each listSlot_ rewritten: A, null, C becomes A in 0 and C in 1, and the
    // list shrinks to 2.
    for (const FrameEntry& e : l)
      if (e.comp) {
        e.comp->listSlot_[i] = static_cast<int>(k);
        l[k++] = e;
      }
    l.resize(k);
  }
}

// ---- objects ----
ObjectId Engine::RegisterObject(std::unique_ptr<SceneObject> obj) {
  SceneObject& o = *obj;
  const std::uint32_t serial = g_objectSerial++;
  const std::uint32_t idx = objects_.Add({std::move(obj), serial});
  o.id_ = {idx, serial};
  return o.id_;
}

ComponentId Engine::RegisterComponent(Component* c) {
  const std::uint32_t serial = g_componentSerial++;
  return {components_.Add({c, serial}), serial};
}

void Engine::UnregisterComponent(Component* c) {
  const ComponentId id = c->id_;
  if (ResolveComponent(id) == c) components_.Remove(id.index);
}

SceneObject* Engine::ResolveObject(ObjectId id) const {
  const ObjSlot* s = objects_.TryGet(id.index);
  // A freed slot can be reused; the serial tells its present owner from the one the id was made
  // for.
  return s && s->serial == id.serial ? s->obj.get() : nullptr;
}

Component* Engine::ResolveComponent(ComponentId id) const {
  const CompSlot* s = components_.TryGet(id.index);
  return s && s->serial == id.serial ? s->comp : nullptr;
}

SceneObject& Engine::CreateObject(std::string name, Scene* scene, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>();
  SceneObject& o = *owned;
  o.name_ = std::move(name);
  RegisterObject(std::move(owned));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    scene = parent->scene_;
  } else {
    if (!scene) scene = scenes_->active();
    if (scene) scene->roots_.push_back(&o);
  }
  // Under a parent that is not live yet, the child stays out of the indexes until MakeLive reaches
  // it through that parent.
  if (!parent || parent->live_) MakeLive(o, scene);
  return o;
}

// Adds to the indexes without looking for an existing entry, so run it once per object. It calls
// no callbacks; activation is a separate step.
void Engine::MakeLive(SceneObject& root, Scene* scene) {
  root.live_ = true;
  root.dormant_ = false;
  root.scene_ = scene;
  byTag_[root.tag_].push_back(&root);
  byName_[root.name_].push_back(&root);
  for (SceneObject* c : root.children_) MakeLive(*c, scene);
}

// Call this after tag_ has changed. The object joins the end of its new list, so FindWithTag
// prefers active ones already there.
void Engine::IndexTag(SceneObject& o, const std::string& oldTag) {
  auto& v = byTag_[oldTag];
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  byTag_[o.tag_].push_back(&o);
}

void Engine::IndexName(SceneObject& o, const std::string& oldName) {
  auto& v = byName_[oldName];
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  byName_[o.name_].push_back(&o);
}

void Engine::Unindex(SceneObject& o) {
  if (!o.live_) return;
  auto drop = [&o](auto& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  };
  drop(byTag_, o.tag_);
  drop(byName_, o.name_);
}

ObjectRef Engine::Instantiate(ObjectRef originalRef, const Vec3& position, const Quat& rotation,
                              ObjectRef parentRef) {
  SceneObject* original = originalRef.get();
  if (!original) throw GameFault("Instantiate of a missing object");
  const Json form = SceneLoader::Save(*original, CloneSaveContext(*original));
  SceneLoader loader(*this, "Instantiate(" + original->path() + ")",
                     original->scene() ? original->scene()->name() : std::string());
  SceneObject* copy = loader.Build(form, nullptr);
  loader.SetCloneRoot(copy);
  loader.ResolveAll();
  loader.Keep();
  SceneObject* parent = parentRef.get();
  Scene* scene = parent ? parent->scene() : scenes_->active();
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(copy);
  } else if (scene) {
    scene->roots_.push_back(copy);
  }
  // Placed before it is activated, so OnCreate and OnEnable already see the final position,
  // rotation and parent.
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  MakeLive(*copy, scene);
  if (copy->activeInHierarchy()) OnActiveChanged(*copy, true);
  return ObjectRef(copy);
}

ObjectRef Engine::FindWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return {};
  for (SceneObject* o : it->second)
    if (o->activeInHierarchy()) return ObjectRef(o);
  return {};
}

std::vector<ObjectRef> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (SceneObject* o : it->second)
    if (o->activeInHierarchy()) out.emplace_back(o);
  return out;
}

ObjectRef Engine::FindByName(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return {};
  for (SceneObject* o : it->second)
    if (o->activeInHierarchy()) return ObjectRef(o);
  return {};
}

Component* Engine::FindComponentByType(std::string_view typeName) const {
  for (const auto& s : objects_)
    if (s.obj && s.obj->live_ && s.obj->activeInHierarchy())
      if (Component* c = s.obj->GetComponentByName(typeName)) return c;
  return nullptr;
}

std::size_t Engine::liveObjectCount() const {
  std::size_t n = 0;
  for (const auto& s : objects_)
    if (s.obj && s.obj->live_) ++n;
  return n;
}

void Engine::Destroy(ObjectRef obj, float delay) {
  SceneObject* o = obj.get();
  if (!o) return;
  if (delay > 0) {
    // Due in scaled time: a delay of 2 at time 10 is due at 12, which takes 4 real seconds at
    // scale 0.5.
    delayedDestroy_.push_back({time_.time + delay, obj});
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  pendingDestroy_.push_back(obj);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // Marked at once, so Activate refuses it from now on; it stays in its lists until
  // ProcessDestroys.
  c->destroyed_ = true;
  pendingComponentDestroy_.push_back(c->id_);
}

void Engine::ProcessDestroys() {
  // OnDisable and OnDestroy may queue further destroys, so batches are swapped out and the loop
  // runs until both queues are empty.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<ComponentId> comps;
    comps.swap(pendingComponentDestroy_);
    for (ComponentId id : comps) {
      Component* c = ResolveComponent(id);
      if (!c) continue;
      SceneObject& o = *c->object_;
      Deactivate(*c);
      if (c->created_) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
      scheduler_->DestroyAllOf(*c);
      UnregisterComponent(c);
      auto& list = o.components_;
      list.erase(
          std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
          list.end());
    }
    std::vector<ObjectRef> batch;
    batch.swap(pendingDestroy_);
    for (ObjectRef r : batch)
      if (SceneObject* o = r.get()) DestroyNow(*o);
  }
}

// Works at once, where Destroy waits for the end of the frame. Active components across the tree
// get OnDisable before the first OnDestroy.
void Engine::DestroyNow(SceneObject& obj) {
  if (obj.live_ && obj.activeInHierarchy()) DeactivateTree(obj);
  DestroyTree(obj, false);
}

void Engine::DestroyTree(SceneObject& obj, bool parentDying) {
  // The list is moved out, so a dying child need not unlink itself from a parent that is dying
  // too.
  std::vector<SceneObject*> kids = std::move(obj.children_);
  obj.children_.clear();
  for (SceneObject* k : kids) DestroyTree(*k, true);
  for (auto& c : obj.components_) {
    c->destroyed_ = true;
    if (c->created_) Guard(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    for (int i = 0; i < 3; ++i)
      if (c->listSlot_[i] >= 0) {
        lists_[i][static_cast<std::size_t>(c->listSlot_[i])].comp = nullptr;
        c->listSlot_[i] = -1;
        listsDirty_ = true;
      }
    scheduler_->DestroyAllOf(*c);
    UnregisterComponent(c.get());
  }
  if (bulkDepth_ > 0) {
    // The object is deleted below, so this address dangles; EndBulkDestroy only compares it and
    // does not read through it.
    if (obj.live_) bulkDead_.push_back(&obj);
  } else {
    Unindex(obj);
  }
  if (!parentDying) {
    if (obj.parent_) {
      auto& sib = obj.parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &obj), sib.end());
    } else if (obj.scene_ && bulkDepth_ == 0) {
      // Skipped in a bulk destroy, where roots_ keeps its stale pointers and the caller must
      // discard them.
      auto& roots = obj.scene_->roots_;
      roots.erase(std::remove(roots.begin(), roots.end(), &obj), roots.end());
    }
  }
  // Deletes obj, once its slot no longer resolves.
  if (ResolveObject(obj.id_) == &obj) objects_.Remove(obj.id_.index);
}

void Engine::EndBulkDestroy() {
  if (--bulkDepth_ > 0 || bulkDead_.empty()) return;
  // Only the outermost call gets here. Sorting lets each index entry be checked by binary search
  // instead of a scan of all the dead.
  std::sort(bulkDead_.begin(), bulkDead_.end());
  auto dead = [this](SceneObject* o) {
    return std::binary_search(bulkDead_.begin(), bulkDead_.end(), o);
  };
  for (auto* map : {&byTag_, &byName_})
    for (auto& [key, list] : *map)
      list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
  bulkDead_.clear();
}

// ---- Time ----
namespace Time {
void SetTimeScale(float scale) {
  // A negative scale becomes 0. At 0 OnUpdate still runs with a deltaTime of 0, while fixed steps
  // stop because nothing is added to the accumulator.
  Engine::current().time().timeScale = scale < 0 ? 0 : scale;
}
}  // namespace Time

}  // namespace zarn
