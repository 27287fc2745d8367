/*
 * Writes each setting to the preference store under its own key and turns the stored values back
 * into live state. Readers first ask whether a key exists, so a setting that was never stored
 * leaves the current value alone. Some settings span two keys but are tested by one, so both must
 * be written together.
 */
#include "menus/StoredSettings.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "player/FirstPersonController.h"
#include "state/PlayerManager.h"

namespace zarn::settings {

namespace {

// Rounds instead of cutting off, because floats often lie just below the decimal: 0.29f times 100
// is about 28.999999, which a plain cast would make 28 and this makes 29.
int Hundredths(float v) {
  return static_cast<int>(std::lround(static_cast<double>(v) * 100.0));
}
float FromHundredths(int v) {
  return static_cast<float>(v) / 100.0f;
}

FirstPersonController* ControllerOf(ObjectRef rig) {
  if (!rig) return nullptr;
  if (auto* c = rig->GetComponent<FirstPersonController>()) return c;
  return rig->GetComponentInChildren<FirstPersonController>(true);
}

void ApplyTo(ObjectRef rig, const Look& look) {
  // A sensitivity of 2 goes in as (2, 2), or as (2, -2) when inverted.
  if (FirstPersonController* c = ControllerOf(rig))
    c->ChangeMouseSensitivity(look.sensitivity,
                              look.inverted ? -look.sensitivity : look.sensitivity);
}

// A resolution the screen offers now; a stored one from another monitor is
// left alone.
bool Offered(int width, int height) {
  for (const Resolution& r : Display::resolutions())
    if (r.width == width && r.height == height) return true;
  return false;
}

}  // namespace

void StoreLanguage(int lang) {
  PlayerPrefs::SetInt(key::kLang, lang);
  PlayerPrefs::SetInt(key::kLangSaved, 1);
}

bool LanguageChosen() {
  return PlayerPrefs::GetInt(key::kLangSaved, 0) == 1;
}

int StartLanguage(int systemLang) {
  if (!LanguageChosen()) return systemLang;
  const int stored = PlayerPrefs::GetInt(key::kLang, systemLang);
  // A stored value other than 0 or 1 is ignored in favour of the system's language.
  return stored == 0 || stored == 1 ? stored : systemLang;
}

void StoreVolume(float decibels) {
  PlayerPrefs::SetInt(key::kVolume, Hundredths(decibels));
}

void StoreQuality(int level) {
  PlayerPrefs::SetInt(key::kQuality, level);
}

void StoreFullScreen(bool full) {
  PlayerPrefs::SetInt(key::kFullScreen, full ? 1 : 0);
}

void StoreResolution(const Resolution& r) {
  PlayerPrefs::SetInt(key::kResolutionWidth, r.width);
  PlayerPrefs::SetInt(key::kResolutionHeight, r.height);
}

void StoreLook(float sensitivity, bool inverted) {
  PlayerPrefs::SetInt(key::kSensitivity, Hundredths(sensitivity));
  PlayerPrefs::SetInt(key::kInvertY, inverted ? 1 : 0);
}

std::optional<Look> StoredLook() {
  // The sensitivity key stands for both, as StoreLook writes them together.
  if (!PlayerPrefs::HasKey(key::kSensitivity)) return std::nullopt;
  return Look{FromHundredths(PlayerPrefs::GetInt(key::kSensitivity)),
              PlayerPrefs::GetInt(key::kInvertY, 0) == 1};
}

std::optional<float> StoredVolume() {
  if (!PlayerPrefs::HasKey(key::kVolume)) return std::nullopt;
  return FromHundredths(PlayerPrefs::GetInt(key::kVolume));
}

void ApplyLook(const Look& look, ObjectRef extra) {
  // Keeps `extra` from being set twice when it is already among the rigs; without a PlayerManager,
  // only `extra` is set.
  bool extraIsRig = false;
  if (auto* pm = PlayerManager::instance.get())
    for (ObjectRef rig : pm->players) {
      ApplyTo(rig, look);
      extraIsRig = extraIsRig || rig == extra;
    }
  if (!extraIsRig) ApplyTo(extra, look);
}

void ApplyStored(AudioMixer* mixer) {
  if (!mixer) mixer = FindComponent<AudioMixer>();
  if (auto volume = StoredVolume(); volume && mixer) mixer->SetFloat("volume", *volume);
  if (PlayerPrefs::HasKey(key::kQuality))
    QualitySettings::SetQualityLevel(PlayerPrefs::GetInt(key::kQuality));
  if (PlayerPrefs::HasKey(key::kFullScreen))
    Display::SetFullScreen(PlayerPrefs::GetInt(key::kFullScreen) == 1);
  if (PlayerPrefs::HasKey(key::kResolutionWidth)) {
    const int w = PlayerPrefs::GetInt(key::kResolutionWidth);
    const int h = PlayerPrefs::GetInt(key::kResolutionHeight);
    const Resolution now = Display::currentResolution();
    // Comes after the full-screen step because it passes on the current mode. A size equal to the
    // present one causes no switch.
    if (Offered(w, h) && (w != now.width || h != now.height))
      Display::SetResolution(w, h, Display::fullScreen());
  }
  if (auto look = StoredLook()) ApplyLook(*look);
}

}  // namespace zarn::settings
