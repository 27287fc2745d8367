/*
 * Checks subtitle timing frame by frame. SetSubtitle takes an id, a delay and the time the line
 * stays; some ids also request a follow-up when they appear, which makes chains such as 29 to 33.
 * Record steps the engine and lists each change of the line with its frame, and the tests compare
 * that list with the expected one. Requests do not cancel each other, so a later line or an
 * earlier clearing can cut a subtitle short. The last test reads the table alone.
 */
#include "hud/Subtitles.h"

#include "../GameFixture.h"
#include "hud/SubtitleTexts.h"
#include "player/LookAt.h"

namespace zarn::testing {
namespace {

class SubtitlesTest : public GameFixture {
 protected:
  [[nodiscard]] const std::string& Line() const { return subtitles().subtitle->text(); }
  // Steps to `until` seconds after the mark, noting every change of the line.
  std::vector<Change> Record(double until) {
    std::vector<Change> out;
    std::string last = Line();
    // Stopping half a frame short of the limit keeps rounding in the summed frame times from
    // adding or dropping a step. Text already on screen at the start is not recorded as a change.
    while (Now() < until - kFrame / 2) {
      engine->Step(kFrame);
      if (Line() != last) {
        last = Line();
        out.push_back({FrameOf(Now()), last});
      }
    }
    return out;
  }
  static std::string T(int lang, int id) { return std::string(SubtitleText(lang, id)); }
  [[nodiscard]] LookAt& look() const { return *FindWithTag<LookAt>("MainCamera"); }
};

// One request of id 29 after 2 s for 4 s, as the portal trigger makes it,
// plays the alien's whole speech.
TEST_F(SubtitlesTest, TheSpeechChainInEnglish) {
  look().block = false;
  subtitles().SetSubtitle(29, 2, 4);
  // Each follow-up is timed from the moment its predecessor appears, not from its clearing: 30
  // comes 4.3 s after 29 (2 + 4.3 = 6.3), 31 comes 6 s after 30 (12.3), 32 after 7 s more and 33
  // after 8 s more. Recording on to 42 s shows that nothing follows 33.
  const std::vector<Change> want = {
      {FrameOf(2), T(0, 29)},    {FrameOf(6), ""},          {FrameOf(6.3), T(0, 30)},
      {FrameOf(11.8), ""},       {FrameOf(12.3), T(0, 31)}, {FrameOf(18.3), ""},
      {FrameOf(19.3), T(0, 32)}, {FrameOf(26.3), ""},       {FrameOf(27.3), T(0, 33)},
      {FrameOf(34.3), ""},
  };
  EXPECT_EQ(Record(42), want);
  const AudioEvent* voice = audio().LastPlay("sfx_32_alien_voice");
  ASSERT_NE(voice, nullptr);
  EXPECT_NEAR(voice->time - mark, 2, kFrame / 2);
  EXPECT_FALSE(look().block);  // only the Spanish speech releases the look
}

TEST_F(SubtitlesTest, TheSpeechChainInSpanishReleasesTheLookTarget) {
  game().lang = 1;
  look().block = false;
  subtitles().SetSubtitle(29, 2, 4);
  // Spanish has its own gaps: 31 comes 6.5 s after 30, and 33 waits 12 s after 32.
  const std::vector<Change> want = {
      {FrameOf(2), T(1, 29)},    {FrameOf(6), ""},          {FrameOf(6.3), T(1, 30)},
      {FrameOf(12.3), ""},       {FrameOf(12.8), T(1, 31)}, {FrameOf(18.8), ""},
      {FrameOf(19.3), T(1, 32)}, {FrameOf(25.3), ""},       {FrameOf(31.3), T(1, 33)},
  };
  EXPECT_EQ(Record(36.3 - kFrame), want);
  EXPECT_FALSE(look().block);
  engine->Step(kFrame);
  EXPECT_TRUE(look().block);
  EXPECT_EQ(audio().PlayCount("sfx_32_alien_voice"), 0);
  EXPECT_EQ(Record(41), (std::vector<Change>{{FrameOf(40.3), ""}}));
}

// Each link reads the language when it is requested.
TEST_F(SubtitlesTest, ALanguageChangeTakesEffectAtTheNextLink) {
  subtitles().SetSubtitle(29, 0, 4);
  RunTo(1);
  game().lang = 1;
  RunTo(4.4);
  EXPECT_EQ(Line(), T(0, 30));  // requested in English when 29 appeared
  RunTo(10.4);
  EXPECT_EQ(Line(), T(1, 31));  // requested when 30 appeared, in Spanish
}

// One request (sec is the delay, time how long the line stays) and the changes it should cause.
struct ShowCase {
  const char* name;
  int lang;
  int id;
  float sec, time;
  std::vector<Change> want;
};

class SubtitleCases : public SubtitlesTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SubtitleCases, ShowsAndClears) {
  const ShowCase& c = GetParam();
  game().lang = c.lang;
  // Gives the label a text of its own, so that a clearing shows up even when the id has no line,
  // and a request that does nothing leaves no change at all.
  subtitles().subtitle->SetText("from the scene");
  subtitles().SetSubtitle(c.id, c.sec, c.time);
  EXPECT_EQ(Record(20), c.want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubtitleCases,
    ::testing::Values(
        ShowCase{"closed at once", 0, 21, 0, 2, {{1, "Closed."}, {FrameOf(2) + 1, ""}}},
        ShowCase{"spanish", 1, 21, 1, 2, {{FrameOf(1), "Cerrada."}, {FrameOf(3), ""}}},
        ShowCase{"outside the table still clears", 0, 70, 1, 3, {{FrameOf(4), ""}}},
        ShowCase{"negative id still clears", 1, -1, 1, 3, {{FrameOf(4), ""}}},
        ShowCase{"language 2 does nothing", 2, 21, 0, 2, {}},
        ShowCase{"fallback",
                 0,
                 8,
                 0.5f,
                 1,
                 {{FrameOf(0.5), "What happened here?"}, {FrameOf(1.5), ""}}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Googletest allows only letters, digits and underscores in these names.
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// The language is copied even though language 2 shows nothing.
TEST_F(SubtitlesTest, LanguageTwoLeavesTheLanguageCopy) {
  game().lang = 2;
  subtitles().SetSubtitle(21, 0, 2);
  EXPECT_EQ(subtitles().lang, 2);
}

// The camera hint's own clearing, after the caller's 10 s, removes the
// recording hint that appeared at 7 s.
TEST_F(SubtitlesTest, TheCameraHintChainIsCutShortByItsOwnClearing) {
  subtitles().SetSubtitle(56, 0, 10);
  const std::vector<Change> want = {
      {1, T(0, 56)}, {1 + FrameOf(7), T(0, 64)}, {1 + FrameOf(10), ""}};
  EXPECT_EQ(Record(30), want);
}

TEST_F(SubtitlesTest, ASecondRequestIsOverwrittenByTheNextLink) {
  subtitles().SetSubtitle(29, 0, 4);  // 30 follows at 4.3 s
  subtitles().SetSubtitle(21, 4.1f, 5);
  RunTo(4.2);
  EXPECT_EQ(Line(), "Closed.");
  RunTo(4.4);
  EXPECT_EQ(Line(), T(0, 30));
}

using SubtitleTexts = BuiltInTexts;

TEST_F(SubtitleTexts, TheExactLinesKeepTheirBreaksAndBlanks) {
  // The doubled spaces and the \r\n breaks belong to the content, so loading the table must not
  // trim or normalise them.
  EXPECT_EQ(SubtitleText(0, 56),
            "[Press White Camera Icon to equip the camera] \r\n"
            "[Press Red Camera Icon to record a symbol] \r\n");
  EXPECT_NE(SubtitleText(1, 64).find("en el centro de la  \r\ncámara, presiona"),
            std::string_view::npos);
  EXPECT_NE(SubtitleText(0, 64).find("center of the camera,   \r\npress Red"),
            std::string_view::npos);
  // Some ids share a text: 9 and 12 in both languages, 8 and 10 in English.
  EXPECT_EQ(SubtitleText(0, 9), SubtitleText(0, 12));
  EXPECT_EQ(SubtitleText(1, 9), SubtitleText(1, 12));
  EXPECT_EQ(SubtitleText(0, 10), SubtitleText(0, 8));
  for (int lang : {0, 1})
    for (int id = 0; id < kSubtitleCount; ++id) EXPECT_FALSE(SubtitleText(lang, id).empty());
  EXPECT_TRUE(SubtitleText(0, 65).empty());
  // Unlike the notes, a language other than 0 and 1 gets no text here instead of Spanish.
  EXPECT_TRUE(SubtitleText(2, 3).empty());
}

}  // namespace
}  // namespace zarn::testing
