#pragma once
// The in-game pause menu, on the object tagged "Menu". Opening it freezes
// game time, pauses every sound and takes control from the player; story
// sequences forbid it by clearing `Menu_Active`. The pause input (Esc, pad
// Start) opens and closes it like the on-screen pause button, which is only
// shown while pausing is allowed; cancel (Q, pad B) goes back from the
// settings and resumes from the main buttons.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace zarn {

class Menu_Game : public Component {
 public:
  ObjectRef canvas;                     // root of the pause screen; shown = open
  std::vector<Ref<AudioSource>> audio;  // the emitters of this object, collected at start
  bool Menu_Active = false;             // pausing is allowed
  ObjectRef gm;
  ObjectRef settingsMenu;
  // 0 to 2 the main buttons, 3 a button hidden on close and on return from
  // the settings, 5 the first settings control (a drop-down list).
  std::vector<ObjectRef> buttons;
  ObjectRef pauseButton;  // the on-screen pause control

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void Pause();
  void Settings();
  void Back();
  void SelectButton(ObjectRef go);
  void StoreButton();
  void SetActMenu(bool val);
  void SetAudio(bool val);
  void ATCPlayer(bool val);
  void PlaySoundEffect(int i);
  void Exit();

  [[nodiscard]] bool isOpen() const;

  static void describe(Describe<Menu_Game>& d) {
    d.field("canvas", &Menu_Game::canvas)
        .field("audio", &Menu_Game::audio)
        .field("Menu_Active", &Menu_Game::Menu_Active)
        .field("gm", &Menu_Game::gm)
        .field("settingsMenu", &Menu_Game::settingsMenu)
        .field("buttons", &Menu_Game::buttons)
        .field("pauseButton", &Menu_Game::pauseButton)
        .op("Pause", &Menu_Game::Pause)
        .op("Settings", &Menu_Game::Settings)
        .op("Back", &Menu_Game::Back)
        .op("SelectButton", &Menu_Game::SelectButton)
        .op("StoreButton", &Menu_Game::StoreButton)
        .op("SetActMenu", &Menu_Game::SetActMenu)
        .op("SetAudio", &Menu_Game::SetAudio)
        .op("ATCPlayer", &Menu_Game::ATCPlayer)
        .op("PlaySoundEffect", &Menu_Game::PlaySoundEffect)
        .op("Exit", &Menu_Game::Exit);
  }

 private:
  void ShowButton(int i, bool val);
  bool listWasOpen_ = false;  // a drop-down list had the selection at the last frame's end
};

}  // namespace zarn
