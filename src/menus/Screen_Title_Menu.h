#pragma once
// The title scene "MainMenu": the opening sequence (warning, logo, music,
// fade-in, title, buttons), language, chapter and difficulty choice, the
// chapter's introduction with its skip button and the prologue question,
// and the launch, which adds the chapter's scene and removes this one.
// Nearly everything is a one-step routine started with a fixed delay; the
// routines die with the scene, so nothing pending acts after the launch.
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace zarn {

struct ChapterButton;

class Screen_Title_Menu : public Component {
 public:
  Ref<UIImage> logo;
  ObjectRef gm;           // found by tag when the menu starts
  ObjectRef menuManager;  // carries the Fade this menu drives
  ObjectRef textHolder;   // panel of the controls screen
  ObjectRef txtSkip, btnSkip;
  ObjectRef logoGo;
  ObjectRef warning;
  ObjectRef creditsMenu;
  ObjectRef terrain;  // title scenery with an ambient emitter
  ObjectRef settings;
  ObjectRef skipmenu, btnSkipYes, btnSkipNo;
  ObjectRef chapterMenu;
  ObjectRef difMenu;
  // 0 to 3 main buttons, 4 back, 5 and 6 languages, 8 first settings control
  // (a drop-down list), 9 first difficulty button.
  std::vector<ObjectRef> buttons;
  Ref<UIText> titleCanvas, textCanvas00, textCanvas01, textCredits, textIntro, warningText;
  std::vector<Ref<UIText>> buttonsTxt;  // captions by the index of `buttons`
  ObjectRef title_logo, copyright;

  // Once per visit of the title scene.
  bool gamStarted = false;
  bool langSelected = false;
  bool chapterSelected = false;

  void OnStart() override;
  // The cancel input (Q, pad B) is the back button of the sub-screens.
  void OnUpdate() override;
  void OnLateUpdate() override;

  // Bound to the scene's controls.
  void PlayButton();
  void EnglishBtn();
  void SpanishBtn();
  void DavidChapter();
  void Sofia00Chapter();
  void Sofia01Chapter();
  void SetDifficulty(int i);
  void SkipEvent();
  void SkipMenuYes();
  void SkipMenuNo();
  void UnloadMenuScene();
  void Settings();
  void ControlsButton();
  void CreditsButton();
  void CloseButton();
  void SelectButton(ObjectRef go);
  void DeSelectButton(ObjectRef go);
  void Exit();
  void LinkToSteam();
  void PlayOnAndroidButton();

  // Timed routines, each waiting its delay once.
  Routine StartMessages(float sec);
  Routine WarningMessage(float seg, bool val);
  Routine DisplayLogo(bool opc, int seg);
  Routine PlayMusic(float seg);
  Routine Fade(float seg, bool val, float time);
  Routine SetButtons(bool val, float seg, int btnExc);
  Routine SetTitle(float seg, bool val);
  Routine ATCLangBtns(bool val, float sec);
  Routine ChapterSelect();
  Routine DifficultySelect();
  Routine Skip();
  Routine SkipMenuATC();
  Routine ActionsDelay(int opc, int seg);
  Routine ATCUI(bool val);
  Routine SettingsObjects();
  Routine ClontrolsObjects();
  Routine CreditsObjects();

  void TextIntro();

  static void describe(Describe<Screen_Title_Menu>& d);

 private:
  void ChooseLanguage(const char* op, int lang);
  void ChooseChapter(const ChapterButton& button);
  void Launch(int opc);
  void Click();
  void Caption(int index);
  [[nodiscard]] int Lang() const;
  [[nodiscard]] ObjectRef Button(int i) const;

  std::string sceneTitle_;    // the screen title before a sub-screen wrote its own
  bool listWasOpen_ = false;  // a drop-down list had the selection at the last frame's end
};

}  // namespace zarn
