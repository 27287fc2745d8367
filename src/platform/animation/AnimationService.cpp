#include "platform/animation/AnimationService.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace zarn {

namespace {
[[maybe_unused]] const bool g_registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<AnimationService>(e.assets())); });

// Removal during a frame leaves a hole that the next frame closes, so that
// events which destroy animated objects never shift the list being walked.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  std::replace(list.begin(), list.end(), item, static_cast<T*>(nullptr));
}
template <class T>
void Compact(std::vector<T*>& list) {
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Call(const AnimEvent& ev, Component& owner) {
  bool found = false;
  Engine& engine = Engine::current();
  // Copy the list: an event may add components to the object. Objects
  // have a few components, and events fire while a person plays (steps,
  // swings), so the copy stays off the heap when it fits.
  const auto& list = owner.gameObject().components();
  constexpr std::size_t kFew = 16;
  Component* few[kFew];
  std::vector<Component*> many;
  std::span<Component*> comps;
  if (list.size() <= kFew) {
    for (std::size_t i = 0; i < list.size(); ++i) few[i] = list[i].get();
    comps = std::span<Component*>(few, list.size());
  } else {
    for (const auto& c : list) many.push_back(c.get());
    comps = many;
  }
  for (Component* c : comps) {
    const OpInfo* op = c->type().FindOp(ev.op);
    if (!op) continue;
    found = true;
    engine.Guard(*c, ev.op.c_str(), [&] { op->call(*c, ev.args); });
  }
  if (!found) {
    static std::set<std::string> warned;
    const std::string key = owner.gameObject().path() + "|" + ev.op;
    if (warned.insert(key).second)
      log::Warn("animation event " + ev.op + " has no receiver on " + owner.gameObject().path());
  }
}
}  // namespace

AnimationService::AnimationService(const AssetStore& assets) {
  library_.Load(assets.section("animations"));
}

AnimationService* AnimationService::tryGet() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<AnimationService>() : nullptr;
}

void AnimationService::Remove(Animator& a) {
  Erase(animators_, &a);
}
void AnimationService::Remove(Animation& a) {
  Erase(players_, &a);
}

void AnimationService::OnAfterUpdate() {
  Compact(animators_);
  Compact(players_);
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  // Animators created by events this frame start next frame.
  const std::size_t na = animators_.size();
  for (std::size_t i = 0; i < na; ++i)
    if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->Advance(dt);
  const std::size_t np = players_.size();
  for (std::size_t i = 0; i < np; ++i)
    if (Animation* p = players_[i]; p && p->isActiveAndEnabled()) p->Advance(dt);
}

void AnimationService::FireEvents(const AnimClip& clip, double from, double to, Component& owner) {
  if (clip.events.empty() || to <= from) return;
  const double len = clip.length;
  if (len <= 0) return;
  auto fireWindow = [&](double lo, double hi) {
    // [lo, hi) within one pass of the clip; the end itself belongs to the
    // pass that reaches it.
    for (const AnimEvent& ev : clip.events) {
      const double t = ev.time;
      if ((t >= lo && t < hi) || (t == len && hi >= len && lo < len)) Call(ev, owner);
    }
  };
  if (!clip.loop) {
    if (from >= len) return;
    fireWindow(from, std::min(to, len));
    return;
  }
  const auto first = static_cast<long long>(std::floor(from / len));
  const auto last = std::min(static_cast<long long>(std::floor(to / len)), first + 64);
  for (long long k = first; k <= last; ++k) {
    const double base = static_cast<double>(k) * len;
    const double lo = std::max(from - base, 0.0);
    const double hi = std::min(to - base, len);
    if (hi > lo) fireWindow(lo, hi);
  }
}

}  // namespace zarn
