/*
 * Runs the pause screen as a toggle: one call reads whether the canvas is shown and then either
 * opens or closes the screen. Opening and closing must mirror each other in game time, player
 * control and the listener's pause. The settings panel exists only within the open state and
 * trades places with the three main buttons.
 */
#include "menus/Menu_Game.h"

#include "audio/SoundEffects.h"
#include "menus/MenuTools.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "player/FPSPlayer.h"

namespace zarn {

ZARN_REGISTER(Menu_Game);

void Menu_Game::OnStart() {
  // `audio` is also a described field, so entries set beforehand are dropped before the emitters
  // are collected.
  audio.clear();
  for (AudioSource* s : gameObject().GetComponents<AudioSource>()) audio.emplace_back(s);
  gm = FindWithTag("GM");
}

void Menu_Game::OnUpdate() {
  // A button that does nothing is not offered: on the title screen and in
  // the story's scripted moments pausing is not allowed.
  menu::Show(pauseButton, Menu_Active || isOpen());
  if (Input::GetButtonDown("Pause")) {
    Pause();
    // Leaving here keeps a cancel pressed in the same frame from toggling the screen straight
    // back.
    return;
  }
  // A cancel that closed an open drop-down list was the list's own.
  if (!isOpen() || listWasOpen_ || !Input::GetButtonDown("Cancel")) return;
  if (settingsMenu && settingsMenu->activeSelf())
    Back();
  else
    Pause();
}

void Menu_Game::OnLateUpdate() {
  // Sampled after the updates, so OnUpdate reads the previous frame's state and still sees a list
  // that cancel has just closed.
  listWasOpen_ = menu::SelectionInOpenList();
}

bool Menu_Game::isOpen() const {
  return canvas && canvas->activeSelf();
}

void Menu_Game::ShowButton(int i, bool val) {
  if (i >= 0 && i < static_cast<int>(buttons.size())) menu::Show(buttons[i], val);
}

void Menu_Game::Pause() {
  if (!Menu_Active) {
    menu::Pressed("Pause", true);
    return;
  }
  menu::Pressed("Pause");
  if (isOpen()) {
    menu::Show(settingsMenu, false);
    ShowButton(3, false);
    menu::Show(canvas, false);
    Time::SetTimeScale(1);
    ATCPlayer(true);
    SetAudio(false);
    PlaySoundEffect(menu::kClickSound);
    return;
  }
  // Settings hides these three, and closing from there with the pause input does not bring them
  // back, so each opening shows them again.
  for (int i = 0; i <= 2; ++i) ShowButton(i, true);
  menu::Show(canvas, true);
  Time::SetTimeScale(0);
  ATCPlayer(false);
  SetAudio(true);
  if (!buttons.empty()) menu::Select(buttons[0]);
}

void Menu_Game::Settings() {
  menu::Pressed("Settings");
  for (int i = 0; i <= 2; ++i) ShowButton(i, false);
  menu::Show(settingsMenu, true);
  if (buttons.size() > 5) menu::Select(buttons[5]);
}

void Menu_Game::Back() {
  menu::Pressed("Back");
  menu::Show(settingsMenu, false);
  for (int i = 0; i <= 2; ++i) ShowButton(i, true);
  ShowButton(3, false);
  if (!buttons.empty()) menu::Select(buttons[0]);
}

void Menu_Game::SelectButton(ObjectRef go) {
  menu::Select(go);
  PlaySoundEffect(menu::kSelectSound);
}

void Menu_Game::StoreButton() {
  menu::Pressed("StoreButton");
  PlaySoundEffect(menu::kClickSound);
  Application::OpenURL(menu::StoreAddress("fullGame"));
}

void Menu_Game::SetActMenu(bool val) {
  Menu_Active = val;
}

void Menu_Game::SetAudio(bool val) {
  AudioListener::SetPause(val);
}

void Menu_Game::ATCPlayer(bool val) {
  if (auto* fps = FindWithTag<FPSPlayer>("GM")) fps->ATCPlayer(val);
}

void Menu_Game::PlaySoundEffect(int i) {
  PlaySoundOnGM(i);
}

void Menu_Game::Exit() {
  menu::Pressed("Exit");
  Application::Quit();
}

}  // namespace zarn
