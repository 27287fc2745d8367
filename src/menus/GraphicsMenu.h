#pragma once
// The settings controls: resolution, language, quality, full screen,
// volume, inverted look and look sensitivity. Each control calls one
// operation; the title menu and the pause menu each carry a panel of them.
// Every change is stored (menus/StoredSettings.h) and applied again at the
// next start; whenever the panel is shown its controls show the settings
// as they are, whichever panel changed them last.
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Core.h"
#include "platform/render/Display.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/FirstPersonController.h"

namespace zarn {

class GraphicsMenu : public Component {
 public:
  Ref<AudioMixer> audiomixer;  // exposes "volume"
  ObjectRef player;            // the current rig, taken at start
  Ref<Dropdown> resDropdown;
  Ref<Dropdown> langDropdown;  // option index = language value
  Ref<FirstPersonController> fpc;
  Ref<Slider> sensitivitySlider;
  ObjectRef gm;
  bool inverted = false;  // inverted vertical look
  std::vector<Resolution> resolutions;
  // The other controls, so that they can show the current settings; the
  // quality list is filled with the engine's own levels.
  Ref<Dropdown> qualityDropdown;
  Ref<Toggle> fullscreenToggle;
  Ref<Slider> volumeSlider;
  Ref<Toggle> invertToggle;

  void OnEnable() override;
  void OnStart() override;

  void SetLang(int i);
  void SetResolution(int i);
  void SetVolume(float volume);
  void SetQuality(int i);
  void SetFullscreen(bool full);
  void SetInvertedY(bool val);
  void ApplySensitivity();

  static void describe(Describe<GraphicsMenu>& d) {
    d.field("audiomixer", &GraphicsMenu::audiomixer)
        .field("player", &GraphicsMenu::player)
        .field("resDropdown", &GraphicsMenu::resDropdown)
        .field("langDropdown", &GraphicsMenu::langDropdown)
        .field("fpc", &GraphicsMenu::fpc)
        .field("sensitivitySlider", &GraphicsMenu::sensitivitySlider)
        .field("gm", &GraphicsMenu::gm)
        .field("inverted", &GraphicsMenu::inverted)
        .field("qualityDropdown", &GraphicsMenu::qualityDropdown)
        .field("fullscreenToggle", &GraphicsMenu::fullscreenToggle)
        .field("volumeSlider", &GraphicsMenu::volumeSlider)
        .field("invertToggle", &GraphicsMenu::invertToggle)
        .op("SetLang", &GraphicsMenu::SetLang)
        .op("SetResolution", &GraphicsMenu::SetResolution)
        .op("SetVolume", &GraphicsMenu::SetVolume)
        .op("SetQuality", &GraphicsMenu::SetQuality)
        .op("SetFullscreen", &GraphicsMenu::SetFullscreen)
        .op("SetInvertedY", &GraphicsMenu::SetInvertedY)
        .op("ApplySensitivity", &GraphicsMenu::ApplySensitivity);
  }

 private:
  // Writes the settings of the moment into the controls, without calling
  // their operations.
  void ShowCurrent();
  bool started_ = false;
};

}  // namespace zarn
