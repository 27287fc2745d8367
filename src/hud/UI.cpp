/*
 * Runs the HUD's delayed changes as routines: a request starts one, which waits and then writes a
 * text or switches objects. The message and subtitle lines share PrintLine and ClearLine, told
 * apart by a TimedLine of member pointers. The end panel asks for the language after its wait, so
 * a change made meanwhile still counts.
 */
#include "hud/UI.h"

#include "hud/HudTexts.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(UI);

// Static because PrintLine and ClearLine hold a reference to the line across their waits; a
// temporary would be gone when they resume.
const UI::TimedLine UI::kMessageLine{&UI::txt_Message, &UI::messages, "messages"};
const UI::TimedLine UI::kSubtitleLine{&UI::txt_Subtitle, &UI::subtitles, "subtitles"};

// Throws without a GameManager, so no text is written in a guessed language.
int UI::Lang() const {
  GameManager* game = FindGameManager(gm);
  if (!game) throw GameFault("no GameManager on \"GM\"");
  return game->lang;
}

// The message line and the subtitle line share one print and one clearing.
void UI::SetTxt_Message(int txt, float sec, float time) {
  StartRoutine(PrintTxt_Message(txt, sec, time));
}
void UI::SetTxt_Subtitle(int txt, float sec, float time) {
  StartRoutine(PrintTxt_Subtitles(txt, sec, time));
}

Routine UI::PrintTxt_Message(int txt, float sec, float time) {
  return PrintLine(kMessageLine, txt, sec, time);
}
Routine UI::PrintTxt_Subtitles(int txt, float sec, float time) {
  return PrintLine(kSubtitleLine, txt, sec, time);
}

Routine UI::DeleteTxt_Message(float sec) {
  return ClearLine(kMessageLine, sec);
}
Routine UI::DeleteTxt_Subtitles(float sec) {
  return ClearLine(kSubtitleLine, sec);
}

// `time` runs from the moment the text appears: with sec 2 and time 3 the line is set after 2 and
// cleared after 5.
Routine UI::PrintLine(const TimedLine& line, int txt, float sec, float time) {
  co_await Wait(sec);
  (this->*line.text)->SetText(at(this->*line.texts, txt, line.listName));
  StartRoutine(ClearLine(line, time));
}

Routine UI::ClearLine(const TimedLine& line, float sec) {
  co_await Wait(sec);
  (this->*line.text)->SetText("");
}

void UI::UIElementsATC(float sec, bool val) {
  StartRoutine(ATCUIElements(sec, val));
}

Routine UI::ATCUIElements(float sec, bool val) {
  co_await Wait(sec);
  for (ObjectRef& e : uiElements)
    if (e) e->SetActive(val);
}

void UI::UIOneElementATC(float sec, bool val, int i) {
  StartRoutine(OneElementATC(sec, val, i));
}

Routine UI::OneElementATC(float sec, bool val, int i) {
  co_await Wait(sec);
  at(uiElements, i, "uiElements")->SetActive(val);
}

void UI::UISymbols(int i) {
  txt_SymbolNum->SetText(std::to_string(i));
}

void UI::AtcButtonsMessage(bool val) {
  btnButtons->SetActive(val);
  // Any language other than English gets the Spanish hint here.
  btnMessage->SetText(std::string(SkipHintText(Lang() != 0 ? 1 : 0)));
}

void UI::DisplayFinalText(float sec) {
  StartRoutine(ShowFinalText(sec));
}

Routine UI::ShowFinalText(float sec) {
  co_await Wait(sec);
  const FinalPanelText* t = FinalPanelFor(Lang());
  // A language without panel texts leaves all four labels as they are.
  if (!t) co_return;
  text1->SetText(t->text1);
  text2->SetText(t->text2);
  textStore->SetText(t->store);
  textClose->SetText(t->close);
}

}  // namespace zarn
