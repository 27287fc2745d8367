#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace zarn {

ZARN_REGISTER(ParticleSystem);

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!emitting_) {
    cycleTime_ = 0;
    emitDebt_ = 0;
  }
  emitting_ = true;
}

void ParticleSystem::Stop() {
  emitting_ = false;
}

void ParticleSystem::Clear() {
  emitting_ = false;
  alive_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(alive_.size()) >= maxParticles) break;
    alive_.push_back(age_ + startLifetime);
    ++emitted_;
  }
}

void ParticleSystem::OnUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  age_ += dt;
  std::erase_if(alive_, [this](double death) { return death <= age_; });
  if (!emitting_) return;
  float span = dt;
  cycleTime_ += dt;
  if (cycleTime_ >= duration) {
    if (loop && duration > 0) {
      cycleTime_ = std::fmod(cycleTime_, duration);
    } else {
      span -= cycleTime_ - duration;  // only the part inside the cycle emits
      emitting_ = false;
      cycleTime_ = duration;
    }
  }
  emitDebt_ += std::max(span, 0.0f) * rateOverTime;
  // More than can be alive at once is never emitted: a huge rate owes no
  // more than that (and stays a number an int holds).
  const float cap = static_cast<float>(std::max(maxParticles, 0)) + 1;
  if (!(emitDebt_ < cap)) emitDebt_ = cap;
  const int whole = static_cast<int>(std::floor(emitDebt_));
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

}  // namespace zarn
