#pragma once
// The speakers: an SDL audio device whose callback renders an AudioMix.
// The game thread hands events and states over under the device lock; the
// callback never waits for the game.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/window/AudioMix.h"

namespace zarn::window {

class SdlAudioBackend : public AudioBackend {
 public:
  // Throws std::runtime_error when there is no sound device.
  explicit SdlAudioBackend(const std::filesystem::path& contentDir);
  ~SdlAudioBackend() override;

  void OnEvent(const AudioEvent& event) override;
  void Sync(std::span<const EmitterState> emitters, const MixState& mix) override;

  [[nodiscard]] const std::string& device() const { return device_; }

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);

  std::unique_ptr<AudioMix> mix_;
  std::uint32_t id_ = 0;
  std::string device_;
};

}  // namespace zarn::window
