#include "hud/UI.h"

#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(UI);

namespace {
struct FinalTexts {
  const char* text1;
  const char* text2;
  const char* store;
  const char* close;
};
// By language: 0 English, 1 Spanish.
constexpr FinalTexts kFinalTexts[] = {
    {"THANK YOU FOR PLAYING Z.A.R.N.", "You can buy the full game in the next link:", "GO TO STORE",
     "CLOSE"},
    {"GRACIAS POR JUGAR Z.A.R.N.",
     "Puedes comprar el juego completo en el siguiente enlace:", "IR A LA TIENDA", "SALIR"},
};
}  // namespace

int UI::Lang() const {
  GameManager* game = gm ? gm->GetComponent<GameManager>() : FindGameManager();
  if (!game) throw GameFault("no GameManager on \"GM\"");
  return game->lang;
}

void UI::SetTxt_Message(int txt, float sec, float time) {
  StartRoutine(PrintTxt_Message(txt, sec, time));
}

Routine UI::PrintTxt_Message(int txt, float sec, float time) {
  co_await Wait(sec);
  txt_Message->SetText(at(messages, txt, "messages"));
  StartRoutine(DeleteTxt_Message(time));
}

Routine UI::DeleteTxt_Message(float sec) {
  co_await Wait(sec);
  txt_Message->SetText("");
}

void UI::SetTxt_Subtitle(int txt, float sec, float time) {
  StartRoutine(PrintTxt_Subtitles(txt, sec, time));
}

Routine UI::PrintTxt_Subtitles(int txt, float sec, float time) {
  co_await Wait(sec);
  txt_Subtitle->SetText(at(subtitles, txt, "subtitles"));
  StartRoutine(DeleteTxt_Subtitles(time));
}

Routine UI::DeleteTxt_Subtitles(float sec) {
  co_await Wait(sec);
  txt_Subtitle->SetText("");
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
  btnMessage->SetText(Lang() != 0 ? "Presiona Enter o Y(Xbox) para Saltar"
                                  : "Press Enter or Y(Xbox) to Skip");
}

void UI::DisplayFinalText(float sec) {
  StartRoutine(ShowFinalText(sec));
}

Routine UI::ShowFinalText(float sec) {
  co_await Wait(sec);
  const int lang = Lang();
  if (lang < 0 || lang > 1) co_return;
  const FinalTexts& t = kFinalTexts[lang];
  text1->SetText(t.text1);
  text2->SetText(t.text2);
  textStore->SetText(t.store);
  textClose->SetText(t.close);
}

}  // namespace zarn
