/*
 * Carries settings both ways between the controls and the game. OnStart fills the lists, then
 * ShowCurrent writes the present values into the controls without notifying them, and OnEnable
 * repeats that on later showings. In the other direction each setter applies its value and stores
 * it. Inversion and sensitivity are stored as a pair, so SetInvertedY goes through
 * ApplySensitivity, which takes the other half from the slider.
 */
#include "menus/GraphicsMenu.h"

#include <string>

#include "menus/StoredSettings.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"

namespace zarn {

ZARN_REGISTER(GraphicsMenu);

namespace {

// The option of the screen's size: the last one that matches, the first
// when none does.
int CurrentResolution(const std::vector<Resolution>& list) {
  const Resolution now = Display::currentResolution();
  int current = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].width == now.width && list[i].height == now.height) current = static_cast<int>(i);
  return current;
}

}  // namespace

void GraphicsMenu::OnEnable() {
  // The first enabling can come before OnStart, while the lists are still unfilled; OnStart then
  // shows the values itself.
  if (started_) ShowCurrent();
}

void GraphicsMenu::OnStart() {
  gm = FindWithTag("GM");
  resolutions = Display::resolutions();
  if (auto* pm = PlayerManager::instance.get()) player = pm->player;
  if (Dropdown* list = resDropdown.get()) {
    // Old options go first, so that option i is resolutions[i], which SetResolution relies on.
    list->ClearOptions();
    std::vector<std::string> options;
    for (const Resolution& r : resolutions)
      options.push_back(std::to_string(r.width) + "x" + std::to_string(r.height));
    list->AddOptions(options);
    list->SetValueWithoutNotify(CurrentResolution(resolutions));
    list->RefreshShownValue();
  }
  // The list offers the engine's levels, so an option's index is its level.
  if (Dropdown* list = qualityDropdown.get()) {
    list->ClearOptions();
    list->AddOptions(QualitySettings::names());
  }
  started_ = true;
  ShowCurrent();
}

void GraphicsMenu::ShowCurrent() {
  if (Dropdown* list = resDropdown.get(); list && !resolutions.empty())
    list->SetValueWithoutNotify(CurrentResolution(resolutions));
  if (Dropdown* list = langDropdown.get())
    if (const GameManager* g = FindGameManager(gm); g && (g->lang == 0 || g->lang == 1))
      list->SetValueWithoutNotify(g->lang);
  if (Dropdown* list = qualityDropdown.get())
    list->SetValueWithoutNotify(QualitySettings::GetQualityLevel());
  if (Toggle* t = fullscreenToggle.get()) t->SetIsOnWithoutNotify(Display::fullScreen());
  if (Slider* s = volumeSlider.get()) {
    // Reaches the slider only if the mixer reports a value; otherwise the slider stays where it
    // is.
    float dB = 0;
    if (const AudioMixer* m = audiomixer.get(); m && m->GetFloat("volume", dB))
      s->SetValueWithoutNotify(dB);
  }
  // `inverted` is refreshed along with the slider because ApplySensitivity stores both: an old
  // value here would undo a change made in the other panel.
  if (auto look = settings::StoredLook()) {
    inverted = look->inverted;
    if (Slider* s = sensitivitySlider.get()) s->SetValueWithoutNotify(look->sensitivity);
  }
  if (Toggle* t = invertToggle.get()) t->SetIsOnWithoutNotify(inverted);
}

void GraphicsMenu::SetLang(int i) {
  // Stored whether or not there is a GameManager to take the language at once.
  settings::StoreLanguage(i);
  if (auto* g = FindGameManager(gm)) g->lang = i;
}

void GraphicsMenu::SetResolution(int i) {
  // An index outside the list changes and stores nothing.
  if (i < 0 || i >= static_cast<int>(resolutions.size())) return;
  const Resolution& r = resolutions[static_cast<std::size_t>(i)];
  Display::SetResolution(r.width, r.height, Display::fullScreen());
  settings::StoreResolution(r);
}

void GraphicsMenu::SetVolume(float volume) {
  if (AudioMixer* m = audiomixer.get()) m->SetFloat("volume", volume);
  settings::StoreVolume(volume);
}

void GraphicsMenu::SetQuality(int i) {
  QualitySettings::SetQualityLevel(i);
  // Stores the level read back from the engine, not the index that was asked for.
  settings::StoreQuality(QualitySettings::GetQualityLevel());
}

void GraphicsMenu::SetFullscreen(bool full) {
  Display::SetFullScreen(full);
  settings::StoreFullScreen(full);
}

void GraphicsMenu::SetInvertedY(bool val) {
  inverted = val;
  ApplySensitivity();
}

// Every rig gets it, not only the current one: on the title screen there is
// no player yet, and the chapter chosen afterwards must find it set.
void GraphicsMenu::ApplySensitivity() {
  FirstPersonController* c = player ? player->GetComponent<FirstPersonController>() : nullptr;
  if (!c && player) c = player->GetComponentInChildren<FirstPersonController>(true);
  fpc = Ref<FirstPersonController>(c);
  const Slider* slider = sensitivitySlider.get();
  if (!slider) return;
  const settings::Look look{slider->value, inverted};
  settings::ApplyLook(look, player);
  settings::StoreLook(look.sensitivity, look.inverted);
}

}  // namespace zarn
