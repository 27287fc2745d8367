#pragma once
// The engine: owns the scene objects, runs the frame, the timed routines
// and the scene loads. One engine is current at a time; game code reaches it
// through the free functions and facades below, as it would reach any engine.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SlotTable.h"

namespace zarn {

class Engine;
class Prefs;

// Back ends (physics, input, audio, ...) plug into the frame through these hooks.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnFrameStart() {}             // before anything else in the frame
  virtual void OnFixedStep(float /*dt*/) {}  // after every component's OnFixedUpdate
  virtual void OnAfterUpdate() {}            // after OnUpdate and the routines
  virtual void OnFrameEnd() {}               // after OnLateUpdate, before destroys
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

struct EngineConfig {
  std::filesystem::path contentDir = ZARN_CONTENT_DIR;
  std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/zarn or ~/.local/share/zarn
  std::string language;           // empty: from the locale
  bool headless = true;
  bool loadBaseScene = true;
  // Where built navigation meshes are kept between runs; empty: the data
  // directory's navcache. The game's runs share the machine's
  // (Prefs::CacheDir()), so that a fresh data directory does not build them.
  std::filesystem::path navCacheDir;
};

struct TimeState {
  double time = 0;  // game time, scaled
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double fixedAccumulator = 0;
  int frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
};

class RoutineScheduler;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Inline: scripts reach the engine (its time above all) many times a frame.
  [[nodiscard]] static Engine& current() {
    if (!current_) [[unlikely]]
      ThrowNoEngine();
    return *current_;
  }
  [[nodiscard]] static Engine* tryCurrent() { return current_; }

  // Advances one frame of `unscaledDt` real seconds.
  void Step(double unscaledDt);
  // Steps at a fixed rate until `seconds` of unscaled time have passed.
  void RunFor(double seconds, int fps = 60);

  [[nodiscard]] TimeState& time() { return time_; }
  [[nodiscard]] const EngineConfig& config() const { return config_; }
  [[nodiscard]] AssetStore& assets() { return assets_; }
  [[nodiscard]] Prefs& prefs() { return *prefs_; }
  [[nodiscard]] RoutineScheduler& scheduler() { return *scheduler_; }
  [[nodiscard]] SceneSystem& scenes() { return *scenes_; }
  [[nodiscard]] bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // Scripts and services reach each other many times a frame (the input
  // for every key asked, the audio for every source): a service is found by
  // its type's slot number, not by hashing and comparing its type's name.
  template <class S>
  [[nodiscard]] S* service() {
    const std::size_t slot = ServiceSlot<S>();
    return slot < serviceBySlot_.size() ? static_cast<S*>(serviceBySlot_[slot]) : nullptr;
  }
  template <class S>
  S& AddService(std::unique_ptr<S> s) {
    S& ref = *s;
    const std::size_t slot = ServiceSlot<S>();
    if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = s.get();
    services_.push_back(std::move(s));
    return ref;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<EngineService>>& services() const {
    return services_;
  }
  // Factories run by every new engine; back ends register themselves here.
  using ServiceFactory = std::function<void(Engine&)>;
  static bool RegisterServiceFactory(ServiceFactory f);

  // ---- objects ----
  // A fresh live object in `scene` (the active scene when null), active.
  SceneObject& CreateObject(std::string name, Scene* scene = nullptr,
                            SceneObject* parent = nullptr);
  void Destroy(ObjectRef obj, float delay = 0);
  void Destroy(Component* c);
  ObjectRef Instantiate(ObjectRef original, const Vec3& position, const Quat& rotation,
                        ObjectRef parent = {});
  [[nodiscard]] ObjectRef FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<ObjectRef> FindAllWithTag(std::string_view tag) const;
  [[nodiscard]] ObjectRef FindByName(std::string_view name) const;
  // First live component of that type name on an active object, in creation order.
  [[nodiscard]] Component* FindComponentByType(std::string_view typeName) const;
  template <class T>
  [[nodiscard]] T* FindComponent() const {
    for (const ObjSlot& s : objects_)
      if (s.obj && s.obj->live_ && s.obj->activeInHierarchy())
        if (auto* t = s.obj->GetComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] std::size_t liveObjectCount() const;

  // ---- faults: a callback that throws is logged once and stops only itself ----
  template <class F>
  void Guard(Component& c, const char* callback, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportFault(c, callback, e.what());
    }
  }
  void ReportFault(Component& c, const char* callback, const char* what);
  [[nodiscard]] int faultCount() const { return faultCount_; }
  // The last fault as its log line: "fault in /GM:Music routine: ...".
  [[nodiscard]] const std::string& lastFault() const { return lastFault_; }

  // Used by SceneObject and the loader.
  ObjectId RegisterObject(std::unique_ptr<SceneObject> obj);
  ComponentId RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void MakeLive(SceneObject& root, Scene* scene);
  void OnActiveChanged(SceneObject& obj, bool nowActive);
  void OnComponentEnabledChanged(Component& c);
  void IndexTag(SceneObject& o, const std::string& oldTag);
  void IndexName(SceneObject& o, const std::string& oldName);
  void DestroyNow(SceneObject& obj);
  // Destroying a whole scene: unlinking and unindexing each object one by one
  // would be quadratic, so the index is purged once at the end instead.
  void BeginBulkDestroy() { ++bulkDepth_; }
  void EndBulkDestroy();
  [[nodiscard]] SceneObject* ResolveObject(ObjectId id) const;
  [[nodiscard]] Component* ResolveComponent(ComponentId id) const;

 private:
  friend class SceneSystem;
  [[noreturn]] static void ThrowNoEngine();
  static Engine* current_;
  void Activate(Component& c);
  void Deactivate(Component& c);
  void ActivateTree(SceneObject& o);
  void DeactivateTree(SceneObject& o);
  void RunPendingStarts();
  void RunList(int list, const char* name);
  void ProcessDestroys();
  void CompactLists();
  void Unindex(SceneObject& o);
  void DestroyTree(SceneObject& obj, bool parentDying);

  struct ObjSlot {
    std::unique_ptr<SceneObject> obj;
    std::uint32_t serial = 0;
  };
  struct CompSlot {
    Component* comp = nullptr;
    std::uint32_t serial = 0;
  };
  struct DelayedDestroy {
    double due;
    ObjectRef obj;
  };

  EngineConfig config_;
  TimeState time_;
  AssetStore assets_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<RoutineScheduler> scheduler_;
  std::unique_ptr<SceneSystem> scenes_;
  std::vector<std::unique_ptr<EngineService>> services_;
  // Indexed by ServiceSlot<S>(); null where this engine has no such service.
  std::vector<EngineService*> serviceBySlot_;
  static std::size_t NewServiceSlot();
  template <class S>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NewServiceSlot();
    return slot;
  }
  SlotTable<ObjSlot> objects_;
  SlotTable<CompSlot> components_;
  // Looked up by string_view on every FindWithTag: no temporary strings.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ObjectIndex =
      std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>>;
  ObjectIndex byTag_;
  ObjectIndex byName_;
  // One per-frame call: the component and its class's callback, taken when
  // it joins the list so that running the list needs neither the virtual
  // dispatch nor a look at the component before the call.
  struct FrameEntry {
    Component* comp;  // null: removed this frame
    TypeInfo::FrameCall call;
  };
  std::vector<FrameEntry> lists_[3];  // update, fixed, late
  bool listsDirty_ = false;
  std::vector<ComponentId> pendingStart_;
  std::vector<ObjectRef> pendingDestroy_;
  std::vector<ComponentId> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::unordered_map<std::uint64_t, bool> faultLogged_;
  int faultCount_ = 0;
  std::string lastFault_;
  int bulkDepth_ = 0;
  std::vector<SceneObject*> bulkDead_;
  bool quit_ = false;
  Engine* previous_ = nullptr;
};

// ---- the game's view of the engine ----
[[nodiscard]] inline ObjectRef FindWithTag(std::string_view tag) {
  return Engine::current().FindWithTag(tag);
}
[[nodiscard]] inline std::vector<ObjectRef> FindAllWithTag(std::string_view tag) {
  return Engine::current().FindAllWithTag(tag);
}
[[nodiscard]] inline ObjectRef FindByName(std::string_view name) {
  return Engine::current().FindByName(name);
}
template <class T>
[[nodiscard]] T* FindComponent() {
  return Engine::current().FindComponent<T>();
}
// The component of type T on the first active object tagged `tag`, or null.
template <class T>
[[nodiscard]] T* FindWithTag(std::string_view tag) {
  ObjectRef o = FindWithTag(tag);
  return o ? o->GetComponent<T>() : nullptr;
}
inline ObjectRef Instantiate(ObjectRef original, const Vec3& position, const Quat& rotation,
                             ObjectRef parent = {}) {
  return Engine::current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(ObjectRef obj, float delay = 0) {
  Engine::current().Destroy(obj, delay);
}
inline void Destroy(Component* c) {
  Engine::current().Destroy(c);
}

namespace Time {
[[nodiscard]] inline float deltaTime() {
  return Engine::current().time().deltaTime;
}
[[nodiscard]] inline float unscaledDeltaTime() {
  return Engine::current().time().unscaledDeltaTime;
}
[[nodiscard]] inline float fixedDeltaTime() {
  return Engine::current().time().fixedDeltaTime;
}
[[nodiscard]] inline double time() {
  return Engine::current().time().time;
}
[[nodiscard]] inline double unscaledTime() {
  return Engine::current().time().unscaledTime;
}
[[nodiscard]] inline float timeScale() {
  return Engine::current().time().timeScale;
}
void SetTimeScale(float scale);
[[nodiscard]] inline int frameCount() {
  return Engine::current().time().frameCount;
}
}  // namespace Time

}  // namespace zarn
