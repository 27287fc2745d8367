// What a headless run shows of the HUD and sound: every line change, the
// notification box, fades, music and effects, each with its game time.
#include "../GameFixture.h"

namespace zarn::testing {
namespace {

class HudTranscript : public GameFixture {};

TEST_F(HudTranscript, ShowsEveryObservableEvent) {
  Transcript::Capture capture;
  subtitles().SetSubtitle(21, 0, 1);
  notifications().SetNotification(0, 0, 1);
  ui().messages = {"warning"};
  ui().SetTxt_Message(0, 0, 1);
  fade().CustomeFade(false, 1.5f);
  music().PlayMusic(0.5f, 0, 3);
  effects().PlaySound(6);
  RunTo(2);
  music().StopMusic(0);
  RunTo(3);
  for (const char* line :
       {"text /HUD/Subtitle: \"Closed.\"", "text /HUD/Subtitle: \"\"",
        "notification shown: \"Go to the Communications Building\"", "notification hidden",
        "text /HUD/Message: \"warning\"", "fade from black over 1.5 s", "sound play \"song_03\"",
        "sound stop \"song_03\"", "sound play \"sfx_06_switch\""})
    EXPECT_TRUE(capture.Contains(line)) << line;
  EXPECT_EQ(capture.lines().front().rfind("[", 0), 0u);  // game time first
}

}  // namespace
}  // namespace zarn::testing
