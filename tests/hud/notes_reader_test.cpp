/*
 * Opens and closes documents in a running game's reader and checks what that does to the rest of
 * it: time scale, player control, the pause menu's permission, the selected button, ads and the
 * report thought. Some effects come at once, such as the frozen time and the title; others need a
 * frame or 0.3 s, so the tests step the engine between SetTextNote, CloseNote and the checks. The
 * last test uses the text tables alone, on an engine without its scenes.
 */
#include "../GameFixture.h"
#include "hud/NoteObject.h"
#include "hud/NoteTexts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIText.h"
#include "player/FPSPlayer.h"

namespace zarn {
namespace {

class NotesTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    At(1);
  }
  // One full reading. The second 0.5 s outlasts the 0.3 s after which control is given back, so
  // the aftermath of one reading does not reach into the next.
  void Read(int id) {
    notes().SetTextNote(id);
    engine->RunFor(0.5);
    notes().CloseNote();
    engine->RunFor(0.5);
  }
  [[nodiscard]] std::string Title() { return notes().titleNote->text(); }
};

TEST_F(NotesTest, OpeningFreezesTheGameAndClosingGivesControlBack) {
  auto& fps = *FindWithTag<FPSPlayer>("GM");
  fps.activo = true;
  notes().SetTextNote(3);
  EXPECT_TRUE(notes().active);
  EXPECT_TRUE(notes().noteCanvas->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(Title(), "Maintenance: tower power panels");
  EXPECT_TRUE(fps.activo) << "taken on the next frame";
  engine->Step(1.0 / 60);
  EXPECT_FALSE(fps.activo);
  notes().CloseNote();
  EXPECT_EQ(Title(), "");
  EXPECT_FALSE(notes().noteCanvas->activeSelf());
  // 0.25 s is still inside the 0.3 s delay; the further 0.1 s makes 0.35 s, just past it.
  engine->RunFor(0.25);
  EXPECT_FALSE(fps.activo);
  engine->RunFor(0.1);
  EXPECT_TRUE(fps.activo) << "given back 0.3 s after closing";
}

TEST_F(NotesTest, AdsAtTheSecondFourthAndSixthCloseOnly) {
  // Running total of ad requests: want[n] belongs to close n + 1. It rises at closes 2, 4 and 6,
  // then stays at 3 for the seventh and eighth.
  const int want[] = {0, 1, 1, 2, 2, 3, 3, 3};
  for (int n = 0; n < 8; ++n) {
    Read(5);  // the same document counts again
    EXPECT_EQ(admob().showRequests, want[n]) << "after close " << n + 1;
  }
  EXPECT_EQ(notes().notesOpened, 8);
}

TEST_F(NotesTest, ReportThoughtOnceAfterTheReportsAndNeverInTheLaboratory) {
  struct {
    int chapter;
    std::vector<int> docs;
    bool shown;
  } cases[] = {{0, {4, 2, 12}, false}, {0, {0}, true}, {1, {1, 0}, true}, {2, {0, 1}, false}};
  for (const auto& c : cases) {
    game().chapter = c.chapter;
    // The cases share one reader, so a flag raised in chapter 1 would still be up in the chapter 2
    // case, which expects it down.
    notes().evSub.assign(5, false);
    for (int id : c.docs) Read(id);
    EXPECT_EQ(notes().evSub[0], c.shown) << "chapter " << c.chapter;
  }
}

// Id 13 is one past the last document. Stepping for 3 s does not thaw the game, so even an empty
// page has to be closed.
TEST_F(NotesTest, UnknownDocumentOpensAnEmptyReaderThatStillFreezes) {
  notes().SetTextNote(13);
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(Time::timeScale(), 0);
  engine->RunFor(3);
  EXPECT_EQ(Time::timeScale(), 0);
  notes().CloseNote();
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(NotesTest, LanguageIsTakenWhenTheDocumentOpens) {
  game().lang = 1;
  SceneObject& paper = engine->CreateObject("Paper");
  paper.SetTag("Note");
  paper.AddComponent<NoteObject>().id = 6;
  paper.GetComponent<NoteObject>()->GetNote();
  EXPECT_EQ(notes().lang, 1);
  EXPECT_EQ(Title(), "Cómo encender la Torre #3");
  notes().CloseNote();
}

// Without a pointer the reader is closed by the keyboard or the pad: its
// close button holds the selection, Enter (pad A) presses it, cancel closes.
TEST_F(NotesTest, KeysAndPadCloseTheReader) {
  for (const char* key : {"return", "joystick button 0", "q", "joystick button 1"}) {
    notes().SetTextNote(2);
    engine->Step(1.0 / 60);
    EXPECT_TRUE(EventSystem::current()->currentSelectedGameObject() == notes().closeButton) << key;
    Tap(key);
    EXPECT_FALSE(notes().active) << key;
    EXPECT_FALSE(notes().noteCanvas->activeSelf()) << key;
    EXPECT_EQ(Time::timeScale(), 1) << key;
    // The selection must leave the button as well, or a later Enter would still be aimed at a
    // hidden control.
    EXPECT_FALSE(EventSystem::current()->currentSelectedGameObject() == notes().closeButton) << key;
  }
}

// A story moment that forbids pausing still forbids it after a document.
TEST_F(NotesTest, ClosingGivesThePauseMenuThePermissionItHadBefore) {
  // Both starting values are needed: a CloseNote that simply set the permission to true would pass
  // with true alone.
  for (bool allowed : {false, true}) {
    pause().Menu_Active = allowed;
    notes().SetTextNote(1);
    EXPECT_FALSE(pause().Menu_Active);
    notes().CloseNote();
    EXPECT_EQ(pause().Menu_Active, allowed);
  }
}

using NoteTextsTest = testing::BuiltInTexts;

TEST_F(NoteTextsTest, ThirteenDocumentsInBothLanguagesWithThePanelHints) {
  for (int lang : {0, 1})
    for (int id = 0; id < kNoteCount; ++id) {
      const NoteText* t = NoteTextFor(lang, id);
      ASSERT_NE(t, nullptr);
      EXPECT_FALSE(t->title.empty() || t->date.empty() || t->body.empty()) << lang << " " << id;
    }
  EXPECT_EQ(NoteTextFor(0, 13), nullptr);
  EXPECT_EQ(NoteTextFor(0, -1), nullptr);
  EXPECT_NE(NoteTextFor(0, 3)->body.find("first 3, then 1, then 2, and 0 last"), std::string::npos);
  EXPECT_NE(NoteTextFor(1, 3)->body.find("primero la 3, luego la 1, luego la 2, y la 0"),
            std::string::npos);
  // The rows are digits, so each must stand unchanged in both translations.
  for (const char* row : {"135, 270, 225, 45", "180, 90, 135, 225", "225, 135, 90, 225"}) {
    EXPECT_NE(NoteTextFor(0, 6)->body.find(row), std::string::npos) << row;
    EXPECT_NE(NoteTextFor(1, 6)->body.find(row), std::string::npos) << row;
  }
  EXPECT_NE(NoteTextFor(0, 6)->body.find("big red button"), std::string::npos);
  // Compares pointers: language 5 yields the very entry of language 1, not a copy.
  EXPECT_EQ(NoteTextFor(5, 2), NoteTextFor(1, 2)) << "any language but 0 reads Spanish";
}

}  // namespace
}  // namespace zarn
