#pragma once
// An animation state machine on an object, driven by named parameters.
// `controller` names a controller of the animation content. Unknown
// parameter, state and layer names are logged once and otherwise ignored.
//
//   {"type": "Animator", "controller": "Door"}
//
// Cross-fade durations are normalised (a fraction of the current state's
// length), as the weapon scripts give them; CrossFadeInFixedTime takes seconds.
// Key-frame events fire on layers whose weight is above zero; during a
// cross-fade both the fading-out and the fading-in state fire theirs.
//
// The clips' curves move transforms: every property that some state's clip
// animates is written each frame. The first layer writes it from its
// state (a state whose clip lacks the curve gives the value the property
// had before the animator first moved it), a cross-fade blends the two
// states by the time faded, and each further layer blends its value over
// the ones below by its weight, for the properties its states animate.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationPose.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class AnimationService;

class Animator : public Component {
 public:
  std::string controller;
  float speed = 1;  // applies to every layer

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int GetInteger(std::string_view name) const;
  [[nodiscard]] bool HasParameter(std::string_view name) const;

  [[nodiscard]] int layerCount() const { return static_cast<int>(layers_.size()); }
  void SetLayerWeight(int layer, float weight);
  [[nodiscard]] float GetLayerWeight(int layer) const;

  // Switches at once; layer -1 is the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float fixedTimeOffset = 0);

  // The state playing (during a cross-fade, the one fading out).
  [[nodiscard]] const std::string& currentStateName(int layer = 0) const;
  // The state fading in, or empty.
  [[nodiscard]] const std::string& nextStateName(int layer = 0) const;
  [[nodiscard]] bool IsInTransition(int layer = 0) const;
  // Time in the current state over its length (grows past 1 when not looping).
  [[nodiscard]] float normalizedTime(int layer = 0) const;
  [[nodiscard]] bool hasController() const { return def_ != nullptr; }

  void OnCreate() override;
  void OnDestroy() override;

  static void describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .op("SetBool", &Animator::SetBoolOp)
        .op("SetFloat", &Animator::SetFloatOp)
        .op("SetInteger", &Animator::SetIntegerOp)
        .op("SetTrigger", &Animator::SetTriggerOp)
        .op("ResetTrigger", &Animator::ResetTriggerOp)
        .op("SetLayerWeight", &Animator::SetLayerWeight)
        .op("Play", &Animator::PlayOp)
        .op("CrossFade", &Animator::CrossFadeOp)
        .op("SetEnabled", &Component::SetEnabled);
  }

 private:
  friend class AnimationService;
  struct Param {
    AnimParamType type;
    float value;
  };
  struct Layer {
    const AnimLayerDef* def = nullptr;
    float weight = 1;
    int state = 0;
    double time = 0;  // seconds of clip time into the current state
    int next = -1;    // state fading in
    double nextTime = 0;
    float fade = 0;   // cross-fade length, seconds
    float faded = 0;  // seconds of it done
  };

  void SetBoolOp(std::string n, bool v) { SetBool(n, v); }
  void SetFloatOp(std::string n, float v) { SetFloat(n, v); }
  void SetIntegerOp(std::string n, int v) { SetInteger(n, v); }
  void SetTriggerOp(std::string n) { SetTrigger(n); }
  void ResetTriggerOp(std::string n) { ResetTrigger(n); }
  void PlayOp(std::string s) { Play(s); }
  void CrossFadeOp(std::string s, float d) { CrossFade(s, d); }

  void Advance(float dt);
  void AdvanceLayer(Layer& l, float dt, bool fire);
  bool TryTransitions(Layer& l);
  [[nodiscard]] bool Holds(const AnimCondition& c) const;
  void ConsumeTriggers(const AnimTransitionDef& t);
  void StartFade(Layer& l, int to, float seconds, double offsetSeconds);
  void WritePose();
  [[nodiscard]] const AnimClip* ClipOf(const Layer& l, int state) const;
  Param* FindParam(std::string_view name, AnimParamType want, const char* what);
  [[nodiscard]] const Param* FindParam(std::string_view name) const;
  // Resolves a state name to (layer, state); false after logging once.
  bool ResolveState(std::string_view state, int& layer, int& index);
  [[nodiscard]] const Layer* LayerAt(int layer) const;
  void WarnOnce(const std::string& what) const;

  const AnimControllerDef* def_ = nullptr;
  AnimationService* service_ = nullptr;
  std::vector<std::pair<std::string, Param>> params_;
  std::vector<Layer> layers_;
  Pose pose_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace zarn
