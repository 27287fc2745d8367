/*
 * Runs one controller's state machine and turns it into property values. OnCreate copies the
 * controller's parameters and layers into run-time state and joins the service, which then drives
 * Advance. Advance tests transitions, moves time and fires events layer by layer, then blends the
 * layers into the pose. Setters, Play and the cross-fades change the same parameters and layers,
 * which the next Advance picks up. Advance holds references into layers_, so that list must keep
 * its size after OnCreate.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/AnimationService.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace zarn {

ZARN_REGISTER(Animator);

namespace {
// The state name getters return references, so they need an object that outlives the call when
// there is no state to name.
const std::string kNone;
const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Bool:
      return "bool";
    case AnimParamType::Float:
      return "float";
    case AnimParamType::Int:
      return "int";
    case AnimParamType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::OnCreate() {
  service_ = AnimationService::tryGet();
  if (!service_) return;
  service_->Add(*this);
  if (controller.empty()) return;
  def_ = service_->library().FindController(controller);
  if (!def_) {
    log::Error(describeForLog() + ", field controller: no animator controller \"" + controller +
               "\" in the animation content");
    return;
  }
  for (const auto& p : def_->parameters) params_.push_back({p.name, {p.type, p.defaultValue}});
  for (const auto& ld : def_->layers) {
    Layer l;
    l.def = &ld;
    l.weight = ld.weight;
    l.state = ld.defaultState;
    layers_.push_back(l);
    // Clips of layers at weight 0 are added too, because SetLayerWeight can raise them later.
    for (const auto& st : ld.states)
      if (st.clip) pose_.Add(*st.clip);
  }
  if (!layers_.empty()) layers_[0].weight = 1;
}

void Animator::OnDestroy() {
  if (service_) service_->Remove(*this);
  service_ = nullptr;
}

void Animator::WarnOnce(const std::string& what) const {
  if (warned_.insert(what).second) log::Warn(describeForLog() + ": " + what);
}

// ---- parameters ----
const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const auto& [n, p] : params_)
    if (n == name) return &p;
  return nullptr;
}

Animator::Param* Animator::FindParam(std::string_view name, AnimParamType want, const char* what) {
  if (!def_) {
    WarnOnce(std::string(what) + " \"" + std::string(name) + "\" without a controller");
    return nullptr;
  }
  auto* p = const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name));
  if (!p) {
    WarnOnce("no parameter \"" + std::string(name) + "\" in controller \"" + def_->name + "\"");
    return nullptr;
  }
  const bool numeric = want == AnimParamType::Float || want == AnimParamType::Int;
  const bool pNumeric = p->type == AnimParamType::Float || p->type == AnimParamType::Int;
  // Float and Int stand in for each other because both are stored as one float: SetInteger works
  // on a Float parameter, while SetBool on a Trigger is refused.
  if (p->type != want && !(numeric && pNumeric)) {
    WarnOnce(std::string(what) + " on the " + TypeName(p->type) + " parameter \"" +
             std::string(name) + "\"");
    return nullptr;
  }
  return p;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, AnimParamType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, AnimParamType::Float, "SetFloat")) p->value = value;
}
// A float holds whole numbers exactly only up to 16777216, so 16777217 is stored as 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(name, AnimParamType::Int, "SetInteger"))
    p->value = static_cast<float>(value);
}
// The trigger stays set across frames until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimParamType::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimParamType::Trigger, "ResetTrigger")) p->value = 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value != 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  // Nearest whole number, held to the int range (NaN reads as 0).
  const double v = std::round(static_cast<double>(GetFloat(name)));
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}
bool Animator::HasParameter(std::string_view name) const {
  return FindParam(name) != nullptr;
}

// ---- layers and states ----
const Animator::Layer* Animator::LayerAt(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  return &layers_[static_cast<std::size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!LayerAt(layer)) {
    WarnOnce("no layer " + std::to_string(layer));
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? l->weight : 0.0f;
}

// On success both numbers are valid indexes, so callers use them unchecked. A negative layer is
// replaced by the first one that has the state.
bool Animator::ResolveState(std::string_view state, int& layer, int& index) {
  if (!def_) {
    WarnOnce("state \"" + std::string(state) + "\" without a controller");
    return false;
  }
  if (layer >= 0) {
    const Layer* l = LayerAt(layer);
    index = l ? l->def->FindState(state) : -1;
  } else {
    for (std::size_t i = 0; i < layers_.size() && layer < 0; ++i)
      if ((index = layers_[i].def->FindState(state)) >= 0) layer = static_cast<int>(i);
  }
  if (layer < 0 || index < 0) {
    WarnOnce("no state \"" + std::string(state) + "\"" +
             (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return false;
  }
  return true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int index = -1;
  if (!ResolveState(state, layer, index)) return;
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  l.state = index;
  // A normalized time of 0.5 in a 2 s state starts at 1 s. Events before that point are skipped,
  // as the next event window opens at this time.
  l.time = std::max(normalizedTime, 0.0f) * l.def->states[static_cast<std::size_t>(index)].length();
  l.next = -1;
  l.fade = l.faded = 0;
}

void Animator::StartFade(Layer& l, int to, float seconds, double offsetSeconds) {
  if (seconds <= 0) {
    l.state = to;
    l.time = offsetSeconds;
    l.next = -1;
    l.fade = l.faded = 0;
    return;
  }
  // A fade started during a fade continues from the state fading in.
  if (l.next >= 0) {
    l.state = l.next;
    l.time = l.nextTime;
  }
  l.next = to;
  l.nextTime = offsetSeconds;
  l.fade = seconds;
  l.faded = 0;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  int index = -1;
  if (!ResolveState(state, layer, index)) return;
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // The duration scales with the length of l.state and the offset with that of the target: 0.25
  // out of a 2 s state fades for 0.5 s.
  const float fromLen = l.def->states[static_cast<std::size_t>(l.state)].length();
  const float toLen = l.def->states[static_cast<std::size_t>(index)].length();
  StartFade(l, index, normalizedDuration * fromLen, std::max(normalizedTimeOffset, 0.0f) * toLen);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float fixedTimeOffset) {
  int index = -1;
  if (!ResolveState(state, layer, index)) return;
  StartFade(layers_[static_cast<std::size_t>(layer)], index, seconds,
            std::max(fixedTimeOffset, 0.0f));
}

const std::string& Animator::currentStateName(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? l->def->states[static_cast<std::size_t>(l->state)].name : kNone;
}

const std::string& Animator::nextStateName(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->next >= 0 ? l->def->states[static_cast<std::size_t>(l->next)].name : kNone;
}

bool Animator::IsInTransition(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->next >= 0;
}

float Animator::normalizedTime(int layer) const {
  const Layer* l = LayerAt(layer);
  if (!l) return 0;
  return static_cast<float>(l->time / l->def->states[static_cast<std::size_t>(l->state)].length());
}

// ---- the frame ----
bool Animator::Holds(const AnimCondition& c) const {
  const Param* p = FindParam(c.param);
  // An unknown parameter fails the condition whatever the mode, so IfNot and NotEqual do not hold
  // either.
  if (!p) return false;
  switch (c.mode) {
    case AnimCondition::If:
      return p->value != 0;
    case AnimCondition::IfNot:
      return p->value == 0;
    case AnimCondition::Greater:
      return p->value > c.threshold;
    case AnimCondition::Less:
      return p->value < c.threshold;
    case AnimCondition::Equals:
      // The tolerance absorbs rounding in small values. From 16 up, neighbouring floats lie
      // further apart than 1e-6, so only identical values count as equal.
      return std::abs(p->value - c.threshold) < 1e-6f;
    case AnimCondition::NotEqual:
      return std::abs(p->value - c.threshold) >= 1e-6f;
  }
  return false;
}

void Animator::ConsumeTriggers(const AnimTransitionDef& t) {
  for (const auto& c : t.conditions)
    for (auto& [n, p] : params_)
      if (n == c.param && p.type == AnimParamType::Trigger) p.value = 0;
}

bool Animator::TryTransitions(Layer& l) {
  const auto& states = l.def->states;
  // Definition order is priority: the first transition that passes is taken.
  for (const auto& t : l.def->transitions) {
    if (t.from >= 0 && t.from != l.state) continue;
    // A transition from any state never restarts the state it leads to.
    if (t.from < 0 && t.to == l.state) continue;
    if (t.hasExitTime) {
      const double len = states[static_cast<std::size_t>(l.state)].length();
      // l.time keeps growing over loops, so an exit time of 0.75 in a 2 s state is met from 1.5 s
      // on, not once per pass. The small margin accepts a time that rounding left just short.
      if (l.time / len + 1e-6 < t.exitTime) continue;
    }
    // all_of is true for an empty list, so a transition without conditions depends on its exit
    // time alone, or is taken at once if it has none.
    if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                     [this](const AnimCondition& c) { return Holds(c); }))
      continue;
    // Triggers are cleared only when the transition is taken; one still waiting for its exit time
    // leaves them set. Layers share the parameters, so later layers see the cleared value in the
    // same frame.
    ConsumeTriggers(t);
    StartFade(l, t.to, t.duration, 0);
    return true;
  }
  return false;
}

void Animator::AdvanceLayer(Layer& l, float dt, bool fire) {
  const auto& states = l.def->states;
  auto step = [&](int state, double& time) {
    const AnimStateDef& s = states[static_cast<std::size_t>(state)];
    const double from = time;
    // The factors multiply: dt 0.1 at animator speed 2 and state speed 0.5 moves the clip 0.1 s. A
    // zero or negative step fires no events, since FireEvents needs a window that runs forward.
    time += static_cast<double>(dt) * speed * s.speed;
    if (fire && s.clip) AnimationService::FireEvents(*s.clip, from, time, *this);
  };
  step(l.state, l.time);
  if (l.next >= 0) {
    step(l.next, l.nextTime);
    // The fade counts plain dt, not the speed-scaled step, so a 0.5 s fade lasts 0.5 s of game
    // time even at speed 2.
    l.faded += dt;
    // The margin ends the fade on time when the summed steps land just below its length.
    if (l.faded >= l.fade - 1e-6f) {
      l.state = l.next;
      l.time = l.nextTime;
      l.next = -1;
      l.fade = l.faded = 0;
    }
  }
}

void Animator::Advance(float dt) {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    // Transitions wait until a running fade has ended. The flag also limits a layer to one
    // transition per frame, so zero-length transitions that lead to each other cannot both run in
    // it.
    const bool moved = l.next < 0 && TryTransitions(l);
    AdvanceLayer(l, dt, i == 0 || l.weight > 0);
    // Exit-time transitions whose moment came during this frame.
    if (!moved && l.next < 0) TryTransitions(l);
  }
  WritePose();
}

const AnimClip* Animator::ClipOf(const Layer& l, int state) const {
  return state >= 0 ? l.def->states[static_cast<std::size_t>(state)].clip : nullptr;
}

void Animator::WritePose() {
  if (pose_.empty()) return;
  pose_.Bind(*this);
  // A missing clip or curve falls back to the channel's rest value. The flag stays true once
  // either state of a fade has supplied a curve, so an upper layer may blend towards rest during a
  // fade.
  auto valueOf = [](const AnimClip* clip, double time, const Pose::Channel& c, bool& has) {
    const AnimCurve* curve = clip ? clip->FindCurve(c.path, c.property) : nullptr;
    has = has || curve;
    return curve ? Sample(*curve, clip->PassTime(time)) : c.rest;
  };
  // Layer 0 comes first at full weight and assigns every channel, so no value of the previous
  // frame is left under the upper layers.
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = layers_[i];
    const float weight = i == 0 ? 1.0f : l.weight;
    if (weight <= 0) continue;
    const AnimClip* from = ClipOf(l, l.state);
    const AnimClip* to = ClipOf(l, l.next);
    // 0.1 s into a 0.4 s fade gives 0.25, a quarter of the way to the incoming state.
    const float faded = l.next >= 0 && l.fade > 0 ? std::clamp(l.faded / l.fade, 0.0f, 1.0f) : 0;
    for (Pose::Channel& c : pose_.channels()) {
      bool has = false;
      PoseValue v = valueOf(from, l.time, c, has);
      if (l.next >= 0) v = Mix(v, valueOf(to, l.nextTime, c, has), faded);
      if (i == 0)
        c.value = v;
      else if (has)
        c.value = Mix(c.value, v, weight);
    }
  }
  pose_.Write();
}

}  // namespace zarn
