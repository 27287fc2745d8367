#pragma once
// The player's settings in the preference store: each one is written when
// its control changes it and applied again when the game starts, so a
// choice made once holds for every later run. The store keeps integers, so
// the volume (decibels) and the look sensitivity are kept in hundredths.
//
//   "lang"             0 English, 1 Spanish
//   "langsaved"        1 once the player has chosen a language
//   "volume"           the mixer's "volume" in hundredths of a decibel
//   "quality"          the engine's quality level
//   "fullScreen"       0 windowed, 1 full screen
//   "resolutionWidth", "resolutionHeight"   the chosen screen size
//   "invertY"          0 or 1
//   "sensitivity"      the look sensitivity in hundredths
#include <optional>

#include "platform/core/Core.h"
#include "platform/render/Display.h"

namespace zarn {
class AudioMixer;
}

namespace zarn::settings {

namespace key {
inline constexpr const char* kLang = "lang";
inline constexpr const char* kLangSaved = "langsaved";
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kQuality = "quality";
inline constexpr const char* kFullScreen = "fullScreen";
inline constexpr const char* kResolutionWidth = "resolutionWidth";
inline constexpr const char* kResolutionHeight = "resolutionHeight";
inline constexpr const char* kInvertY = "invertY";
inline constexpr const char* kSensitivity = "sensitivity";
}  // namespace key

// The player chose `lang`: it is the language of this run and of every
// later one, whatever the system's language.
void StoreLanguage(int lang);
// The language a run starts in: the player's stored choice once there is
// one, else the system's (0 English, 1 Spanish).
[[nodiscard]] int StartLanguage(int systemLang);
[[nodiscard]] bool LanguageChosen();

void StoreVolume(float decibels);
void StoreQuality(int level);
void StoreFullScreen(bool full);
void StoreResolution(const Resolution& r);
void StoreLook(float sensitivity, bool inverted);

struct Look {
  float sensitivity = 0;
  bool inverted = false;
};
// The stored look settings; none until the player has changed them.
[[nodiscard]] std::optional<Look> StoredLook();
[[nodiscard]] std::optional<float> StoredVolume();

// Gives every player rig (and `extra`, when it is not one of them) the look
// sensitivity, the vertical one negated when inverted: a rig chosen later
// already has it.
void ApplyLook(const Look& look, ObjectRef extra = {});

// Applies every stored setting but the language: volume to `mixer` (the
// first mixer of the scenes when none), quality, full screen, a resolution
// the screen still offers, and the look to every rig. Nothing stored
// leaves the scene's and the platform's values.
void ApplyStored(AudioMixer* mixer = nullptr);

}  // namespace zarn::settings
