#pragma once
// The document reader on "GM": opens full screen with the document's title,
// date and body in the language of the moment, freezes the game and takes
// control from the player until it is closed. Every second document closed
// (up to the sixth) asks for an interstitial ad. The close button is
// selected while it is open, so Enter (pad A) closes it, and so does cancel
// (Q, pad B): nobody is left stuck without a pointer.
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class Notes : public Component {
 public:
  Ref<UIText> titleNote, dateNote, textNote;
  Ref<UIText> textButtons;  // caption of the reader's buttons; scene content
  int lang = 0;             // language of the open document
  ObjectRef noteCanvas;     // the reader screen
  ObjectRef gm;
  bool active = false;  // the reader is open
  int id = 0;           // the open (or last opened) document
  // Once-flags; entry 0: the thought after the reports has been shown.
  std::vector<bool> evSub;
  int notesOpened = 0;    // openings in this run, the same document counted again
  ObjectRef closeButton;  // the reader's close control

  void OnStart() override;
  void OnUpdate() override;

  void SetTextNote(int id);
  void CloseNote();
  Routine ATCPlayer(float sec, bool val);
  void CleanTextNote();
  void CheckNoteSubtitle();

  static void describe(Describe<Notes>& d) {
    d.field("titleNote", &Notes::titleNote)
        .field("dateNote", &Notes::dateNote)
        .field("textNote", &Notes::textNote)
        .field("textButtons", &Notes::textButtons)
        .field("lang", &Notes::lang)
        .field("noteCanvas", &Notes::noteCanvas)
        .field("gm", &Notes::gm)
        .field("active", &Notes::active)
        .field("id", &Notes::id)
        .field("evSub", &Notes::evSub)
        .field("notesOpened", &Notes::notesOpened)
        .field("closeButton", &Notes::closeButton)
        .op("SetTextNote", &Notes::SetTextNote)
        .op("CloseNote", &Notes::CloseNote)
        .op("ATCPlayer", &Notes::ATCPlayer)
        .op("CleanTextNote", &Notes::CleanTextNote)
        .op("CheckNoteSubtitle", &Notes::CheckNoteSubtitle);
  }

 private:
  void SetMenuActive(bool val);
  [[nodiscard]] bool MenuActive() const;
  // What the reader found when it opened, given back when it closes: a
  // story moment that forbids pausing keeps forbidding it.
  bool menuWasActive_ = true;
  ObjectRef selectedBefore_;
  void Write(Ref<UIText>& text, std::string_view value);
};

}  // namespace zarn
