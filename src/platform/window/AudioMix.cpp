#include "platform/window/AudioMix.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace zarn::window {

namespace {
// Own-clip positions the game reports drift from the mix's by the frame
// time; only a real jump (SetTime, a restart) moves the voice.
constexpr double kResyncSeconds = 0.25;
}  // namespace

AudioMix::AudioMix(int rate, std::filesystem::path contentDir)
    : rate_(rate), contentDir_(std::move(contentDir)) {}

std::shared_ptr<const SampleBuffer> AudioMix::Share(const AudioClip& clip) {
  auto& slot = cache_[&clip];
  if (!slot) slot = std::make_shared<SampleBuffer>(LoadClip(clip, contentDir_, rate_));
  return slot;
}

const SampleBuffer& AudioMix::Samples(const AudioClip& clip) {
  return *Share(clip);
}

AudioMix::Voice* AudioMix::Own(std::uint64_t emitter) {
  for (Voice& v : voices_)
    if (v.own && v.emitter == emitter && !v.done) return &v;
  return nullptr;
}

void AudioMix::Start(Voice v, double seconds) {
  v.samples = Share(*v.clip);
  // A recording lasts as long as it is; a placeholder as long as the clip says.
  v.length = v.samples->generated ? std::max(v.clip->length, 0.01f) * rate_
                                  : static_cast<double>(v.samples->mono.size());
  v.cursor = std::max(seconds, 0.0) * rate_;
  v.applied = v.gain;
  voices_.push_back(std::move(v));
}

void AudioMix::OnEvent(const AudioEvent& e) {
  switch (e.kind) {
    case AudioEventKind::OneShot: {
      const AudioClip* clip = nullptr;
      // One-shot events name their clip; the emitter's state does not carry it.
      if (Engine* eng = Engine::tryCurrent()) clip = eng->assets().Find<AudioClip>(e.clip);
      if (!clip) return;
      Voice v;
      v.emitter = e.emitter;
      v.clip = clip;
      v.gain = e.gain;
      Start(std::move(v), 0);
      break;
    }
    case AudioEventKind::Play:
      // The state of the frame starts it; a restart starts it from the top.
      if (Voice* v = Own(e.emitter)) v->cursor = 0;
      break;
    case AudioEventKind::Stop:
      for (Voice& v : voices_)
        if (v.emitter == e.emitter) v.done = true;
      break;
    default:
      break;  // pauses and ends arrive in the states as well
  }
}

void AudioMix::Sync(std::span<const EmitterState> emitters, const MixState& /*mix*/) {
  std::vector<bool> seen(voices_.size(), false);
  for (const EmitterState& s : emitters) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      Voice& v = voices_[i];
      if (v.emitter != s.emitter) continue;
      seen[i] = true;
      v.paused = s.paused;
      if (!v.own) continue;
      if (!s.playing || s.clip != v.clip) {
        v.done = true;
        continue;
      }
      v.gain = s.gain;
      v.pitch = s.pitch;
      v.loop = s.loop;
      const double at = static_cast<double>(s.position) * rate_;
      if (std::abs(at - v.cursor) > kResyncSeconds * rate_ && !v.loop) v.cursor = at;
    }
    if (s.playing && s.clip && !Own(s.emitter)) {
      Voice v;
      v.emitter = s.emitter;
      v.own = true;
      v.clip = s.clip;
      v.gain = s.gain;
      v.pitch = s.pitch;
      v.loop = s.loop;
      v.paused = s.paused;
      Start(std::move(v), s.position);
      seen.push_back(true);
    }
  }
  // Emitters that are gone take their sounds with them.
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!seen[i]) voices_[i].done = true;
  std::erase_if(voices_, [](const Voice& v) { return v.done && v.applied <= 0; });
}

void AudioMix::Render(float* stereo, int frames) {
  std::fill(stereo, stereo + static_cast<std::size_t>(frames) * 2, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.samples->mono;
    if (s.empty()) {
      v.done = true;
      continue;
    }
    const float target = v.done || v.paused ? 0.0f : v.gain * master_;
    const float from = v.applied;
    if (v.paused && from <= 0) continue;
    const double step = static_cast<double>(v.samples->rate) / rate_ * std::max(v.pitch, 0.01f);
    const auto n = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.cursor >= v.length) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        v.cursor = std::fmod(v.cursor, v.length);
      }
      // Pads and recordings shorter than the clip repeat inside it.
      const double p = std::fmod(v.cursor, n);
      const auto k = static_cast<std::size_t>(p);
      const float a = s[k], b = s[k + 1 < s.size() ? k + 1 : 0];
      const float g =
          from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
      const float out = (a + (b - a) * static_cast<float>(p - static_cast<double>(k))) * g;
      stereo[2 * i] += out;
      stereo[2 * i + 1] += out;
      v.cursor += step;
    }
    v.applied = v.done ? 0 : target;
  }
  for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace zarn::window
