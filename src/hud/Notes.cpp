/*
 * SetTextNote and CloseNote work as a pair: opening stops time, takes the player's control, clears
 * the menu flag and moves the selection, and closing undoes these. The menu flag and the selection
 * are remembered between the two calls, while time simply goes back to 1. OnStart sizes evSub,
 * which CheckNoteSubtitle needs before it can show its thought.
 */
#include "hud/Notes.h"

#include "ads/Admob.h"
#include "audio/SoundEffects.h"
#include "hud/NoteTexts.h"
#include "hud/Subtitles.h"
#include "menus/MenuTools.h"
#include "menus/Menu_Game.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "player/FPSPlayer.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(Notes);

namespace {
constexpr int kOpenSound = 39;
constexpr int kReportThought = 2;  // "Sofia read these reports..."
}  // namespace

void Notes::OnStart() {
  gm = FindWithTag("GM");
  evSub.assign(5, false);
}

void Notes::OnUpdate() {
  if (active && Input::GetButtonDown("Cancel")) CloseNote();
}

void Notes::SetTextNote(int docId) {
  // Only the first opening records this state. If a second document replaces an open one, the menu
  // flag is already false and the close button already selected, and saving those would lose what
  // has to be restored.
  if (!active) {
    menuWasActive_ = MenuActive();
    const EventSystem* es = EventSystem::current();
    selectedBefore_ = es ? es->currentSelectedGameObject() : ObjectRef{};
  }
  ++notesOpened;
  id = docId;
  StartRoutine(ATCPlayer(0, false));
  if (noteCanvas) noteCanvas->SetActive(true);
  active = true;
  menu::Select(closeButton);
  if (GameManager* g = FindGameManager()) lang = g->lang;
  PlaySoundOnGM(kOpenSound);
  SetMenuActive(false);
  if (const NoteText* t = NoteTextFor(lang, id)) {
    Write(titleNote, t->title);
    Write(dateNote, t->date);
    Write(textNote, t->body);
  }
  if (Transcript::enabled())
    Transcript::Line("note open " + std::to_string(id) + " (opened " + std::to_string(notesOpened) +
                     ")");
  Time::SetTimeScale(0);
}

void Notes::CloseNote() {
  Time::SetTimeScale(1);
  // Tests the count of openings, not the document's id, so rereading one document also moves it
  // forward.
  if (notesOpened == 2 || notesOpened == 4 || notesOpened == 6)
    if (Admob* ad = FindAdmob()) ad->ShowAD(0.1f);
  active = false;
  CleanTextNote();
  StartRoutine(ATCPlayer(0.3f, true));
  CheckNoteSubtitle();
  SetMenuActive(menuWasActive_);
  menuWasActive_ = true;
  if (noteCanvas) noteCanvas->SetActive(false);
  // The old selection comes back only if the close button still holds it, so a selection made
  // meanwhile is kept.
  if (EventSystem* es = EventSystem::current();
      es && es->currentSelectedGameObject() == closeButton)
    es->SetSelectedGameObject(selectedBefore_);
  selectedBefore_ = {};
  if (Transcript::enabled()) Transcript::Line("note close " + std::to_string(id));
}

Routine Notes::ATCPlayer(float sec, bool val) {
  co_await Wait(sec);
  if (auto* fps = FindWithTag<FPSPlayer>("GM")) fps->ATCPlayer(val);
}

void Notes::CleanTextNote() {
  Write(titleNote, "");
  Write(dateNote, "");
  Write(textNote, "");
}

void Notes::CheckNoteSubtitle() {
  if (id != 0 && id != 1) return;
  if (evSub.empty() || evSub[0]) return;
  GameManager* g = FindGameManager();
  // Leaves the flag unset, so the thought can still appear in another chapter.
  if (g && g->chapter == 2) return;
  evSub[0] = true;
  if (auto* subs = FindWithTag<Subtitles>("GM")) subs->SetSubtitle(kReportThought, 1, 3);
}

bool Notes::MenuActive() const {
  const auto* menu = FindWithTag<Menu_Game>("Menu");
  // Without a menu the answer is true, the same as the default of menuWasActive_.
  return !menu || menu->Menu_Active;
}

void Notes::SetMenuActive(bool val) {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = val;
}

void Notes::Write(Ref<UIText>& text, std::string_view value) {
  if (UIText* t = text.get()) t->SetText(std::string(value));
}

}  // namespace zarn
