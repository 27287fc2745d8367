/*
 * Keeps named float parameters loaded from JSON and turns the one called "volume" into a linear
 * gain. Loading decides which names exist; SetFloat changes only those, so a misspelt name is
 * refused instead of adding an entry. The mixer stays registered with the audio service from
 * OnCreate to OnDestroy.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"

namespace zarn {

ZARN_REGISTER(AudioMixer);

void FieldTraits<MixerParameters>::Load(MixerParameters& t, const Json& j, LoadContext& c) {
  if (!j.is_object()) c.Fail("expected an object of parameter names and numbers");
  t.values.clear();
  for (const auto& [name, v] : j.items()) {
    const std::optional<float> f = NumberAs<float>(v);
    if (!f) c.Fail("parameter \"" + name + "\": " + NumberMisfit<float>(v));
    t.values[name] = *f;
  }
}

Json FieldTraits<MixerParameters>::Save(const MixerParameters& t, const SaveContext&) {
  Json out = Json::object();
  for (const auto& [name, v] : t.values) out[name] = v;
  return out;
}

void AudioMixer::OnCreate() {
  service_ = AudioService::tryGet();
  if (service_) service_->Add(*this);
}

void AudioMixer::OnDestroy() {
  // A service destroyed first clears this pointer, so a mixer that outlives it skips the call.
  if (service_) service_->Remove(*this);
  service_ = nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto it = parameters.values.find(name);
  if (it == parameters.values.end()) {
    if (warned_.emplace(name).second)
      log::Warn("mixer " + describeForLog() + " has no exposed parameter \"" + std::string(name) +
                "\"");
    return false;
  }
  it->second = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto it = parameters.values.find(name);
  if (it == parameters.values.end()) return false;
  value = it->second;
  return true;
}

float AudioMixer::GetFloat(std::string_view name) const {
  float v = 0;
  GetFloat(name, v);
  return v;
}

float AudioMixer::DecibelsToLinear(float dB) {
  // The formula alone would still give 0.0001 at -80 dB, so silence needs its own case.
  if (dB <= -80.0f) return 0.0f;
  // 0 dB gives 1, -20 dB gives 0.1, and positive values amplify: 20 dB gives 10.
  return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::gain() const {
  float dB = 0;
  return GetFloat("volume", dB) ? DecibelsToLinear(dB) : 1.0f;
}

}  // namespace zarn
