/*
 * Drives the title scene through delayed routines: each waits once and acts, and several start the
 * next, so the timing of the whole is the sum of the delays. The opening ends with the main
 * buttons; play then leads through chapter, difficulty and introduction to the launch. Choices
 * made on the way are written to the GameManager on `gm`, and later steps read them back from
 * there. Three flags make play, language and chapter one-time choices, while the sub-screens can
 * be opened and closed repeatedly.
 */
#include "menus/Screen_Title_Menu.h"

#include "ads/Admob.h"
#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "menus/MenuTools.h"
#include "menus/StoredSettings.h"
#include "menus/TitleTexts.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "state/ChapterSetup.h"
#include "state/Fade.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(Screen_Title_Menu);

// Stays outside the unnamed namespace because the header declares `zarn::ChapterButton` and
// ChooseChapter takes it; inside, it would be a different type.
struct ChapterButton {
  const char* op;
  int chapter;
  bool click;
};

namespace {

// The chapter buttons; the laboratory's, which the play button presses
// itself after its own click, makes no click.
constexpr ChapterButton kDavid{"DavidChapter", 0, true};
constexpr ChapterButton kSofia00{"Sofia00Chapter", 1, true};
constexpr ChapterButton kSofia01{"Sofia01Chapter", 2, false};

// The channels run from 0 to 1, so byte values are divided by 255: 89 / 255.0f is about 0.349. The
// float divisor matters, since 89 / 255 in integers is 0.
constexpr Color kSelectedCaption{37 / 255.0f, 89 / 255.0f, 113 / 255.0f, 1};
constexpr Color kCaption{1, 1, 1, 1};

// Launch codes of ActionsDelay: the scene each chapter adds.
const char* SceneOfLaunch(int opc) {
  // Code 3 has no scene and gives null like any unknown code; ActionsDelay relies on that to reach
  // its removal step.
  switch (opc) {
    case 1:
      return "Island";
    case 4:
      return "SofiaHouse";
    case 5:
      return "Lab";
    default:
      return nullptr;
  }
}

void ColourFirstChildText(ObjectRef go, Color c) {
  if (!go || go->childCount() == 0) return;
  if (ObjectRef child = go->GetChild(0))
    if (auto* text = child->GetComponent<UIText>()) text->SetColor(c);
}

}  // namespace

void Screen_Title_Menu::describe(Describe<Screen_Title_Menu>& d) {
  using T = Screen_Title_Menu;
  // The strings are the names that scene data binds to, as in the SelectionTrigger example, so
  // renaming one here breaks the scenes that use it.
  d.field("logo", &T::logo)
      .field("gm", &T::gm)
      .field("menuManager", &T::menuManager)
      .field("textHolder", &T::textHolder)
      .field("txtSkip", &T::txtSkip)
      .field("btnSkip", &T::btnSkip)
      .field("logoGo", &T::logoGo)
      .field("warning", &T::warning)
      .field("creditsMenu", &T::creditsMenu)
      .field("terrain", &T::terrain)
      .field("settings", &T::settings)
      .field("skipmenu", &T::skipmenu)
      .field("btnSkipYes", &T::btnSkipYes)
      .field("btnSkipNo", &T::btnSkipNo)
      .field("chapterMenu", &T::chapterMenu)
      .field("difMenu", &T::difMenu)
      .field("buttons", &T::buttons)
      .field("titleCanvas", &T::titleCanvas)
      .field("textCanvas00", &T::textCanvas00)
      .field("textCanvas01", &T::textCanvas01)
      .field("textCredits", &T::textCredits)
      .field("textIntro", &T::textIntro)
      .field("warningText", &T::warningText)
      .field("buttonsTxt", &T::buttonsTxt)
      .field("title_logo", &T::title_logo)
      .field("copyright", &T::copyright)
      .field("gamStarted", &T::gamStarted)
      .field("langSelected", &T::langSelected)
      .field("chapterSelected", &T::chapterSelected)
      .op("PlayButton", &T::PlayButton)
      .op("EnglishBtn", &T::EnglishBtn)
      .op("SpanishBtn", &T::SpanishBtn)
      .op("DavidChapter", &T::DavidChapter)
      .op("Sofia00Chapter", &T::Sofia00Chapter)
      .op("Sofia01Chapter", &T::Sofia01Chapter)
      .op("SetDifficulty", &T::SetDifficulty)
      .op("SkipEvent", &T::SkipEvent)
      .op("SkipMenuYes", &T::SkipMenuYes)
      .op("SkipMenuNo", &T::SkipMenuNo)
      .op("UnloadMenuScene", &T::UnloadMenuScene)
      .op("Settings", &T::Settings)
      .op("ControlsButton", &T::ControlsButton)
      .op("CreditsButton", &T::CreditsButton)
      .op("CloseButton", &T::CloseButton)
      .op("SelectButton", &T::SelectButton)
      .op("DeSelectButton", &T::DeSelectButton)
      .op("Exit", &T::Exit)
      .op("LinkToSteam", &T::LinkToSteam)
      .op("PlayOnAndroidButton", &T::PlayOnAndroidButton)
      .op("StartMessages", &T::StartMessages)
      .op("WarningMessage", &T::WarningMessage)
      .op("DisplayLogo", &T::DisplayLogo)
      .op("PlayMusic", &T::PlayMusic)
      .op("Fade", &T::Fade)
      .op("SetButtons", &T::SetButtons)
      .op("SetTitle", &T::SetTitle)
      .op("ATCLangBtns", &T::ATCLangBtns)
      .op("ChapterSelect", &T::ChapterSelect)
      .op("DifficultySelect", &T::DifficultySelect)
      .op("Skip", &T::Skip)
      .op("SkipMenuATC", &T::SkipMenuATC)
      .op("ActionsDelay", &T::ActionsDelay)
      .op("ATCUI", &T::ATCUI)
      .op("SettingsObjects", &T::SettingsObjects)
      .op("ClontrolsObjects", &T::ClontrolsObjects)
      .op("CreditsObjects", &T::CreditsObjects)
      .op("TextIntro", &T::TextIntro);
}

// ---- helpers ----

int Screen_Title_Menu::Lang() const {
  // Without a GameManager this gives -1, which is neither language; callers that test for 0 or 1
  // then leave the text as it is.
  const GameManager* g = gm ? gm->GetComponent<GameManager>() : nullptr;
  return g ? g->lang : -1;
}

ObjectRef Screen_Title_Menu::Button(int i) const {
  return menu::Entry(buttons, i);
}

void Screen_Title_Menu::Click() {
  PlaySoundOnGM(menu::kClickSound);
}

// Captions follow the language; any other value leaves the scene's caption.
void Screen_Title_Menu::Caption(int index) {
  const int lang = Lang();
  if (lang != 0 && lang != 1) return;
  menu::Write(menu::Entry(buttonsTxt, index), title::Caption(lang, index));
}

// ---- opening sequence ----

void Screen_Title_Menu::OnStart() {
  gm = FindWithTag("GM");
  // Kept before a sub-screen writes its own title here, because CloseButton puts this text back.
  if (const UIText* t = titleCanvas.get()) sceneTitle_ = t->text();
  if (Transcript::enabled()) Transcript::Line("menu screen title");
  // Counted from the start, with this 1 s included: warning on at about 3 s and off at 8 s, logo
  // on at 9 s and off at 16 s, music at 13 s, fade at 17.5 s, title at 18 s, buttons at 20 s.
  StartRoutine(StartMessages(1));
}

void Screen_Title_Menu::OnUpdate() {
  // A cancel that closed an open drop-down list was the list's own.
  if (!Input::GetButtonDown("Cancel") || listWasOpen_) return;
  // The back button's visibility stands for an open sub-screen: the sub-screen routines show it,
  // and SetButtons hides it again.
  const ObjectRef back = Button(4);
  if (back && back->activeInHierarchy()) CloseButton();
}

void Screen_Title_Menu::OnLateUpdate() {
  listWasOpen_ = menu::SelectionInOpenList();
}

Routine Screen_Title_Menu::StartMessages(float sec) {
  co_await Wait(sec);
  StartRoutine(WarningMessage(2, true));
  StartRoutine(WarningMessage(7, false));
  StartRoutine(DisplayLogo(true, 8));
}

Routine Screen_Title_Menu::WarningMessage(float seg, bool val) {
  co_await Wait(seg);
  menu::Show(warning, val);
  // Read after the wait, so a language chosen in the meantime already counts.
  const int lang = Lang();
  if (lang == 0 || lang == 1) menu::Write(warningText, title::WarningText(lang));
}

// Runs twice per sequence. The pass with true schedules the pass with false 7 s later, along with
// everything that follows the logo; the pass with false removes the logo and returns early, which
// ends the chain.
Routine Screen_Title_Menu::DisplayLogo(bool opc, int seg) {
  co_await Wait(seg);
  if (UIImage* image = logo.get()) {
    image->SetEnabled(opc);
    if (Transcript::enabled()) Transcript::Line(std::string("menu logo ") + (opc ? "on" : "off"));
  }
  if (!opc) {
    // A second sequence (after a language button) finds it already gone.
    if (logoGo) Destroy(logoGo);
    co_return;
  }
  StartRoutine(DisplayLogo(false, 7));
  StartRoutine(PlayMusic(4));
  StartRoutine(Fade(8.5f, false, 2));
  StartRoutine(SetButtons(true, 11, 4));
  StartRoutine(SetTitle(9, true));
}

Routine Screen_Title_Menu::PlayMusic(float seg) {
  co_await Wait(seg);
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->PlayMusic(0.5f, 1, 11);
}

Routine Screen_Title_Menu::Fade(float seg, bool val, float time) {
  co_await Wait(seg);
  // The `zarn::` is needed because inside this class plain `Fade` means the routine, not the
  // component type.
  if (auto* fader = menuManager ? menuManager->GetComponent<zarn::Fade>() : nullptr)
    fader->CustomeFade(val, time);
}

// Switches the main buttons and the back button together. `btnExc` counts only when showing: with
// true and 4, the loop shows button 4 and the last line hides it in the same step. With false it
// is ignored.
Routine Screen_Title_Menu::SetButtons(bool val, float seg, int btnExc) {
  co_await Wait(seg);
  for (int i = 0; i <= 4; ++i) menu::Show(Button(i), val);
  // After play the main buttons are dead: a second opening sequence (after
  // a late language choice) shows them again but must not take the
  // selection from the difficulty or introduction screen.
  if (!gamStarted) menu::Select(Button(0));
  for (int index : {0, 1, 3, 6}) Caption(index);
  if (val) menu::Show(Button(btnExc), false);
}

Routine Screen_Title_Menu::SetTitle(float seg, bool val) {
  co_await Wait(seg);
  menu::Show(title_logo, val);
  menu::Show(copyright, val);
}

Routine Screen_Title_Menu::ATCLangBtns(bool val, float sec) {
  co_await Wait(sec);
  menu::Show(Button(5), val);
  menu::Show(Button(6), val);
  menu::Select(Button(5));
}

// ---- language ----

void Screen_Title_Menu::EnglishBtn() {
  ChooseLanguage("EnglishBtn", 0);
}
void Screen_Title_Menu::SpanishBtn() {
  ChooseLanguage("SpanishBtn", 1);
}

// Only the first press of either language button counts. The choice goes to the GameManager, where
// the restarted opening reads it, and to the stored settings for later runs; it is stored even
// when there is no GameManager.
void Screen_Title_Menu::ChooseLanguage(const char* op, int lang) {
  menu::Pressed(op, langSelected);
  if (langSelected) return;
  langSelected = true;
  Click();
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr) g->lang = lang;
  StartRoutine(ATCLangBtns(false, 0.3f));
  // The first sequence goes on: both run, the later one in the new language.
  StartRoutine(StartMessages(2));
  settings::StoreLanguage(lang);
}

// ---- chapter and difficulty ----

void Screen_Title_Menu::PlayButton() {
  // The second argument is true exactly when the press is about to be ignored, here and in the
  // other one-time choices.
  menu::Pressed("PlayButton", gamStarted);
  if (gamStarted) return;
  gamStarted = true;
  Click();
  // They are hidden 0.5 s from now; until then (and whenever a second
  // opening sequence shows them again) they must not open a second panel
  // or replay the opening over the difficulty choice.
  for (int i : {0, 1, 2, 3, 5, 6}) menu::SetInteractable(Button(i), false);
  StartRoutine(SetButtons(false, 0.5f, 0));
  // ChapterSelect picks the chapter in code after 0.5 s, and the difficulty panel follows 0.1 s
  // later, about 0.6 s after the press. The main buttons are hidden at 0.5 s, before it appears.
  StartRoutine(ChapterSelect());
  StartRoutine(SetTitle(0.5f, false));
}

Routine Screen_Title_Menu::ChapterSelect() {
  co_await Wait(0.5);
  Sofia01Chapter();
}

void Screen_Title_Menu::DavidChapter() {
  ChooseChapter(kDavid);
}
void Screen_Title_Menu::Sofia00Chapter() {
  ChooseChapter(kSofia00);
}
void Screen_Title_Menu::Sofia01Chapter() {
  ChooseChapter(kSofia01);
}

// Applies a chapter once; later presses of any chapter button are ignored. `button.chapter` must
// be one that ChapterSetup::Of knows, because its result is dereferenced at once. The chapter has
// to reach the GameManager here, since TextIntro and SkipEvent read it from there.
void Screen_Title_Menu::ChooseChapter(const ChapterButton& button) {
  menu::Pressed(button.op, chapterSelected);
  if (chapterSelected) return;
  chapterSelected = true;
  const ChapterSetup& setup = *ChapterSetup::Of(button.chapter);
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr) g->chapter = setup.chapter;
  if (auto* pm = PlayerManager::instance.get()) {
    menu::Show(menu::Entry(pm->players, setup.offRig), false);
    menu::Show(menu::Entry(pm->players, setup.playerRig), true);
  }
  setup.PlacePlayer(gm);
  if (button.click) Click();
  StartRoutine(DifficultySelect());
  menu::Show(chapterMenu, false);
}

Routine Screen_Title_Menu::DifficultySelect() {
  co_await Wait(0.1);
  menu::Show(difMenu, true);
  menu::Select(Button(9));
}

void Screen_Title_Menu::SetDifficulty(int i) {
  menu::Pressed("SetDifficulty " + std::to_string(i));
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr) g->difficulty = i;
  // The wait of 0.7 s and the fade time of 0.7 s add up to 1.4 s, ahead of the 2 s after which
  // Skip brings up the introduction.
  StartRoutine(Fade(0.7f, true, 0.7f));
  Click();
  menu::Show(difMenu, false);
  StartRoutine(Skip());
}

// ---- introduction, prologue question and launch ----

Routine Screen_Title_Menu::Skip() {
  co_await Wait(2);
  menu::Show(txtSkip, true);
  menu::Show(btnSkip, true);
  TextIntro();
  menu::Select(btnSkip);
  Caption(5);
}

void Screen_Title_Menu::TextIntro() {
  const int lang = Lang();
  const auto* g = gm ? gm->GetComponent<GameManager>() : nullptr;
  // A text is written only for languages 0 and 1 and chapters 0 to 2; otherwise the field keeps
  // what it had.
  if (!g || (lang != 0 && lang != 1) || g->chapter < 0 || g->chapter > 2) return;
  menu::Write(textIntro, title::IntroText(lang, g->chapter));
}

void Screen_Title_Menu::SkipEvent() {
  menu::Pressed("SkipEvent");
  menu::Show(txtSkip, false);
  menu::Show(btnSkip, false);
  Click();
  const auto* g = gm ? gm->GetComponent<GameManager>() : nullptr;
  // Without a GameManager the chapter counts as 2, so wherever `chapter` is 0 `g` exists, and the
  // next test can read `g->skippl`.
  const int chapter = g ? g->chapter : 2;
  if (chapter == 0 && g->skippl == 1) {
    // The launch is left to the two answers of the question; the ad below is not requested on this
    // path.
    StartRoutine(SkipMenuATC());
    return;
  }
  // Chapter 0 gives code 1 (Island), 1 gives 4 (SofiaHouse), and any other value gives 5 (Lab).
  Launch(chapter == 0 ? 1 : chapter == 1 ? 4 : 5);
  if (Admob* ad = gm ? gm->GetComponent<Admob>() : nullptr) ad->ShowAD(0.5f);
}

Routine Screen_Title_Menu::SkipMenuATC() {
  co_await Wait(0.2);
  menu::Show(skipmenu, true);
  menu::Select(btnSkipYes);
}

void Screen_Title_Menu::SkipMenuYes() {
  menu::Pressed("SkipMenuYes");
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr) g->skipp = true;
  UnloadMenuScene();
}

void Screen_Title_Menu::SkipMenuNo() {
  menu::Pressed("SkipMenuNo");
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr) g->skipp = false;
  UnloadMenuScene();
}

// Shared end of both answers. It starts the launch, and the title scene itself is removed later by
// ActionsDelay. The code is fixed at 1 because SkipEvent asks the question only for chapter 0.
void Screen_Title_Menu::UnloadMenuScene() {
  menu::Show(skipmenu, false);
  Click();
  Launch(1);
  if (auto* ambient = terrain ? terrain->GetComponent<AudioSource>() : nullptr) ambient->Stop();
}

// What both launch paths share: the chapter's scene 3 s from now, the fade
// from black, the HUD, and silence.
void Screen_Title_Menu::Launch(int opc) {
  if (Transcript::enabled())
    Transcript::Line(std::string("menu launch ") + (SceneOfLaunch(opc) ? SceneOfLaunch(opc) : "?"));
  StartRoutine(ActionsDelay(opc, 3));
  StartRoutine(Fade(6, false, 1));
  StartRoutine(ATCUI(true));
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->StopMusic(0);
}

// Works in two steps: a code with a scene loads it and starts code 3 with a wait of 2 s, and code
// 3 removes the title scene. From Launch that means loading at 3 s and removal at 5 s. Without a
// loader the steps still run but change no scene.
Routine Screen_Title_Menu::ActionsDelay(int opc, int seg) {
  co_await Wait(seg);
  auto* loader = gm ? gm->GetComponent<SceneManagerGame>() : nullptr;
  if (const char* scene = SceneOfLaunch(opc)) {
    if (loader) loader->Load(scene);
    StartRoutine(ActionsDelay(3, 2));
  } else if (opc == 3) {
    // Removing the title scene ends this component and this fade with it.
    StartRoutine(Fade(0.7f, true, 0.7f));
    if (loader) loader->DownloadScene("MainMenu");
  }
}

Routine Screen_Title_Menu::ATCUI(bool val) {
  co_await Wait(2);
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr)
    menu::Show(menu::Entry(g->objects, 0), val);
}

// ---- sub-screens ----

void Screen_Title_Menu::Settings() {
  menu::Pressed("Settings");
  // The delay of 0 against the panel's 0.2 s fixes the order: SetButtons hides the back button
  // with the others, and only afterwards does the panel's routine show it again. The controls and
  // credits screens depend on the same order.
  StartRoutine(SetButtons(false, 0, 0));
  StartRoutine(SettingsObjects());
  Click();
}

void Screen_Title_Menu::ControlsButton() {
  menu::Pressed("ControlsButton");
  StartRoutine(SetButtons(false, 0, 0));
  StartRoutine(ClontrolsObjects());
  Click();
}

void Screen_Title_Menu::CreditsButton() {
  menu::Pressed("CreditsButton");
  StartRoutine(SetButtons(false, 0, 0));
  StartRoutine(CreditsObjects());
  Click();
}

// Closes whichever sub-screen is open by hiding all three panels. Restoring the title text matters
// after the controls and credits, which overwrite it; the settings do not.
void Screen_Title_Menu::CloseButton() {
  menu::Pressed("CloseButton");
  menu::Show(textHolder, false);
  menu::Show(creditsMenu, false);
  menu::Show(settings, false);
  menu::Show(title_logo, true);
  menu::Write(titleCanvas, sceneTitle_);
  Click();
  StartRoutine(SetButtons(true, 0.1f, 4));
}

Routine Screen_Title_Menu::SettingsObjects() {
  co_await Wait(0.2);
  menu::Show(settings, true);
  menu::Show(Button(4), true);
  menu::Show(title_logo, false);
  // The settings start on their first control, while the other two panels start on the back
  // button.
  menu::Select(Button(8));
  Caption(4);
}

Routine Screen_Title_Menu::ClontrolsObjects() {
  co_await Wait(0.2);
  menu::Show(textHolder, true);
  menu::Show(Button(4), true);
  menu::Show(title_logo, false);
  const int lang = Lang();
  if (lang == 0 || lang == 1) menu::Write(titleCanvas, title::ControlsTitle(lang));
  Caption(4);
  menu::Write(textCanvas00, title::ControlsKeys());
  menu::Write(textCanvas01, title::ControlsActions());
  menu::Select(Button(4));
}

Routine Screen_Title_Menu::CreditsObjects() {
  co_await Wait(0.2);
  menu::Show(creditsMenu, true);
  menu::Show(Button(4), true);
  menu::Show(title_logo, false);
  const int lang = Lang();
  menu::Write(titleCanvas, title::CreditsTitle(lang));
  if (lang == 0 || lang == 1) menu::Write(textCredits, title::CreditsText(lang));
  menu::Select(Button(4));
  Caption(4);
}

// ---- small buttons ----

void Screen_Title_Menu::SelectButton(ObjectRef go) {
  // The colour set here stays until DeSelectButton resets it, so a control needs both bound.
  menu::Select(go);
  ColourFirstChildText(go, kSelectedCaption);
}

void Screen_Title_Menu::DeSelectButton(ObjectRef go) {
  ColourFirstChildText(go, kCaption);
}

void Screen_Title_Menu::Exit() {
  menu::Pressed("Exit");
  Application::Quit();
}

void Screen_Title_Menu::LinkToSteam() {
  menu::Pressed("LinkToSteam");
  Application::OpenURL(menu::StoreAddress("fullGame"));
}

void Screen_Title_Menu::PlayOnAndroidButton() {
  menu::Pressed("PlayOnAndroidButton");
  Application::OpenURL(menu::StoreAddress("second"));
}

}  // namespace zarn
