#pragma once
// A mixer with exposed parameters, set by the settings screen by name. The
// parameter "volume" is in decibels and scales every emitter routed through
// this mixer: 0 dB is unchanged, -80 dB and below is silence.
//
//   {"type": "AudioMixer", "parameters": {"volume": 0}}
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class AudioService;

struct MixerParameters {
  std::map<std::string, float, std::less<>> values;
};

template <>
struct FieldTraits<MixerParameters> {
  static void Load(MixerParameters& t, const Json& j, LoadContext& c);
  static Json Save(const MixerParameters& t, const SaveContext&);
  static Value Get(const MixerParameters& t) { return Save(t, PathSaveContext{}); }
  static void Set(MixerParameters&, const Value&) {
    throw GameFault("mixer parameters are set one by one with SetFloat");
  }
};

class AudioMixer : public Component {
 public:
  MixerParameters parameters;

  // False (and a logged no-op) for a parameter the mixer does not expose.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  // 0 for a parameter the mixer does not expose.
  [[nodiscard]] float GetFloat(std::string_view name) const;
  // The linear factor of the "volume" parameter (1 without one).
  [[nodiscard]] float gain() const;
  [[nodiscard]] static float DecibelsToLinear(float dB);

  void OnCreate() override;
  void OnDestroy() override;

  static void describe(Describe<AudioMixer>& d) {
    d.field("parameters", &AudioMixer::parameters).op("SetFloat", &AudioMixer::SetFloatOp);
  }

 private:
  friend class AudioService;
  void SetFloatOp(std::string name, float value) { SetFloat(name, value); }
  AudioService* service_ = nullptr;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace zarn
