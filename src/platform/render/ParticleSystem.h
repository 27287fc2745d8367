#pragma once
// A particle emitter without the drawing: it counts what it emits and how
// many particles are still alive, on game time (a frozen game freezes it).
//
//   {"type": "ParticleSystem", "playOnAwake": false, "loop": false, "duration": 0.2,
//    "rateOverTime": 0, "startLifetime": 0.5}
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5;       // seconds of one emission cycle
  float rateOverTime = 10;  // particles per second while emitting
  float startLifetime = 5;  // seconds each particle lives
  int maxParticles = 1000;

  void Play();
  // Stops emitting; particles already out live on.
  void Stop();
  // Stops emitting and removes every particle.
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  // Emitting, or particles still alive.
  [[nodiscard]] bool isPlaying() const { return emitting_ || !alive_.empty(); }
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  [[nodiscard]] bool isStopped() const { return !isPlaying(); }
  [[nodiscard]] int particleCount() const { return static_cast<int>(alive_.size()); }
  // Every particle emitted since creation.
  [[nodiscard]] long long emittedCount() const { return emitted_; }
  [[nodiscard]] float time() const { return cycleTime_; }

  void OnEnable() override;
  void OnUpdate() override;

  static void describe(Describe<ParticleSystem>& d) {
    d.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("loop", &ParticleSystem::loop)
        .field("duration", &ParticleSystem::duration)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear)
        .op("Emit", &ParticleSystem::Emit);
  }

 private:
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  double age_ = 0;             // game seconds this system has run
  std::vector<double> alive_;  // the age at which each living particle dies
  long long emitted_ = 0;
};

}  // namespace zarn
