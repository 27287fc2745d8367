#pragma once
// The in-game HUD's references on "GM": the message and subtitle lines with
// delayed show and timed clearing, the HUD group, the symbol counter, the
// touch controls, the skip hint and the end-of-game panel. It keeps no game
// state; other components call it or switch what it references.
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class UI : public Component {
 public:
  std::vector<std::string> messages;  // 0 and 1: the door warning in English and Spanish
  std::vector<std::string> subtitles;
  Ref<UIText> txt_Message;
  Ref<UIText> txt_Subtitle;
  Ref<UIText> txt_SymbolNum;
  std::vector<ObjectRef> uiElements;  // switched together
  ObjectRef ammoCotainer;
  ObjectRef btnButtons;  // skip-hint panel of cinematics
  Ref<UIText> text1, text2, textStore, textClose;
  Ref<UIText> btnMessage;
  ObjectRef gm;
  ObjectRef symbolUI;
  ObjectRef closeButton;
  ObjectRef redIMG;
  std::vector<ObjectRef> controls;  // touch controls 0 to 8; 1 camera view, 8 record

  // A request never cancels an earlier one, and every clearing empties the
  // line whatever it holds: overlapping requests cut each other short.
  void SetTxt_Message(int txt, float sec, float time);
  Routine PrintTxt_Message(int txt, float sec, float time);
  Routine DeleteTxt_Message(float sec);
  void SetTxt_Subtitle(int txt, float sec, float time);
  Routine PrintTxt_Subtitles(int txt, float sec, float time);
  Routine DeleteTxt_Subtitles(float sec);

  void UIElementsATC(float sec, bool val);
  Routine ATCUIElements(float sec, bool val);
  void UIOneElementATC(float sec, bool val, int i);
  Routine OneElementATC(float sec, bool val, int i);

  void UISymbols(int i);
  void AtcButtonsMessage(bool val);
  void DisplayFinalText(float sec);
  Routine ShowFinalText(float sec);

  static void describe(Describe<UI>& d) {
    d.field("messages", &UI::messages)
        .field("subtitles", &UI::subtitles)
        .field("txt_Message", &UI::txt_Message)
        .field("txt_Subtitle", &UI::txt_Subtitle)
        .field("txt_SymbolNum", &UI::txt_SymbolNum)
        .field("uiElements", &UI::uiElements)
        .field("ammoCotainer", &UI::ammoCotainer)
        .field("btnButtons", &UI::btnButtons)
        .field("text1", &UI::text1)
        .field("text2", &UI::text2)
        .field("textStore", &UI::textStore)
        .field("textClose", &UI::textClose)
        .field("btnMessage", &UI::btnMessage)
        .field("gm", &UI::gm)
        .field("symbolUI", &UI::symbolUI)
        .field("closeButton", &UI::closeButton)
        .field("redIMG", &UI::redIMG)
        .field("controls", &UI::controls)
        .op("SetTxt_Message", &UI::SetTxt_Message)
        .op("PrintTxt_Message", &UI::PrintTxt_Message)
        .op("DeleteTxt_Message", &UI::DeleteTxt_Message)
        .op("SetTxt_Subtitle", &UI::SetTxt_Subtitle)
        .op("PrintTxt_Subtitles", &UI::PrintTxt_Subtitles)
        .op("DeleteTxt_Subtitles", &UI::DeleteTxt_Subtitles)
        .op("UIElementsATC", &UI::UIElementsATC)
        .op("ATCUIElements", &UI::ATCUIElements)
        .op("UIOneElementATC", &UI::UIOneElementATC)
        .op("OneElementATC", &UI::OneElementATC)
        .op("UISymbols", &UI::UISymbols)
        .op("AtcButtonsMessage", &UI::AtcButtonsMessage)
        .op("DisplayFinalText", &UI::DisplayFinalText)
        .op("ShowFinalText", &UI::ShowFinalText);
  }

 private:
  // The message line and the subtitle line work alike: entry `txt` of their
  // list after `sec`, then a clearing after `time`.
  struct TimedLine {
    Ref<UIText> UI::*text;
    std::vector<std::string> UI::*texts;
    const char* listName;
  };
  static const TimedLine kMessageLine;
  static const TimedLine kSubtitleLine;
  Routine PrintLine(const TimedLine& line, int txt, float sec, float time);
  Routine ClearLine(const TimedLine& line, float sec);

  [[nodiscard]] int Lang() const;
};

}  // namespace zarn
