#include "menus/GraphicsMenu.h"

#include <string>

#include "state/GameManager.h"
#include "state/PlayerManager.h"

namespace zarn {

ZARN_REGISTER(GraphicsMenu);

void GraphicsMenu::OnStart() {
  gm = FindWithTag("GM");
  resolutions = Display::resolutions();
  if (auto* pm = PlayerManager::instance.get()) player = pm->player;
  Dropdown* list = resDropdown.get();
  if (!list) return;
  list->ClearOptions();
  std::vector<std::string> options;
  const Resolution now = Display::currentResolution();
  int current = 0;  // the first option when the screen's size is not offered
  for (std::size_t i = 0; i < resolutions.size(); ++i) {
    const Resolution& r = resolutions[i];
    options.push_back(std::to_string(r.width) + "x" + std::to_string(r.height));
    if (r.width == now.width && r.height == now.height) current = static_cast<int>(i);
  }
  list->AddOptions(options);
  list->SetValueWithoutNotify(current);
  list->RefreshShownValue();
}

void GraphicsMenu::SetLang(int i) {
  PlayerPrefs::SetInt("lang", i);
  if (auto* g = FindGameManager(gm)) g->lang = i;
}

void GraphicsMenu::SetResolution(int i) {
  if (i < 0 || i >= static_cast<int>(resolutions.size())) return;
  const Resolution& r = resolutions[static_cast<std::size_t>(i)];
  Display::SetResolution(r.width, r.height, Display::fullScreen());
}

void GraphicsMenu::SetVolume(float volume) {
  if (AudioMixer* m = audiomixer.get()) m->SetFloat("volume", volume);
}

void GraphicsMenu::SetQuality(int i) {
  QualitySettings::SetQualityLevel(i);
}

void GraphicsMenu::SetFullscreen(bool full) {
  Display::SetFullScreen(full);
}

void GraphicsMenu::SetInvertedY(bool val) {
  inverted = val;
  ApplySensitivity();
}

void GraphicsMenu::ApplySensitivity() {
  if (!player) return;
  FirstPersonController* c = player->GetComponent<FirstPersonController>();
  if (!c) c = player->GetComponentInChildren<FirstPersonController>(true);
  fpc = Ref<FirstPersonController>(c);
  const Slider* slider = sensitivitySlider.get();
  if (!c || !slider) return;
  c->ChangeMouseSensitivity(slider->value, inverted ? -slider->value : slider->value);
}

}  // namespace zarn
