/*
 * Checks the ambient sound components, each on a "Radio" object beside an AudioSource in a scene
 * built from JSON. Load makes that scene, steps the frame in which it starts and sets the mark;
 * RunTo then moves to a time after the mark, where the tests read the emitter's volume, clip and
 * playing state. CustomSounds is judged from the recorded audio events instead, since its gaps
 * vary.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "../platform/core/Fixtures.h"
#include "audio/Ambient_Sound.h"
#include "audio/CustomSounds.h"
#include "audio/FadeAudio.h"
#include "audio/FootSteps.h"
#include "audio/SoundsAmbient.h"
#include "platform/audio/AudioService.h"

namespace zarn::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// One object with one emitter and the component under test.
class AmbientTest : public ::testing::Test {
 protected:
  // Call once, before Get or RunTo. The clips are registered before the scene that names them is
  // loaded, and the component under test is added after the AudioSource. The emitter holds "amb_3"
  // but stays silent until a test or the component plays it.
  void Load(const std::string& component, float volume = 0) {
    for (int i = 0; i < 4; ++i)
      engine.assets().AddClip({"amb_" + std::to_string(i), 3.0f, "", "ambient"});
    Json doc = Json::parse(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "playOnAwake": false, "clip": "amb_3"}]}]})");
    doc["objects"][0]["components"][0]["volume"] = volume;
    doc["objects"][0]["components"].push_back(Json::parse(component));
    scene = &engine.scenes().LoadFromJson("Ambient", doc, "ambient_test");
    engine.Step(kFrame);
    mark = engine.time().time;
  }
  // Stops within half a frame of `t`, so small rounding in the summed frame times does not add a
  // step: RunTo(0.5) takes 30 frames from the mark.
  void RunTo(double t) {
    while (engine.time().time - mark < t - kFrame / 2) engine.Step(kFrame);
  }
  template <class T>
  [[nodiscard]] T& Get() const {
    // Needs a loaded scene and a component of type T on the object; neither pointer is checked.
    return *scene->Find("/Radio")->GetComponent<T>();
  }
  [[nodiscard]] AudioSource& emitter() const { return Get<AudioSource>(); }
  [[nodiscard]] RecordingAudioBackend& audio() {
    return engine.service<AudioService>()->recording();
  }

  Engine engine{BareConfig("ambient")};
  Scene* scene = nullptr;
  double mark = 0;
};

constexpr const char* kFourClips = R"("sounds": ["amb_0", "amb_1", "amb_2", "amb_3"])";

TEST_F(AmbientTest, AmbientSwellsToItsVolumeThenStartsTheClip) {
  Load(std::string(R"({"type": "Ambient_Sound", )") + kFourClips + "}");
  // After the 1 s delay the volume climbs by 2 per second: 0.2 at 1.1 s and the full 0.5 at 1.25
  // s, when the clip starts.
  Get<Ambient_Sound>().PlaySounds(0.5f, 1, 2);
  RunTo(1.1);
  EXPECT_NEAR(emitter().volume, 0.2f, 0.04f);  // frame time / 0.5 per frame
  EXPECT_FALSE(emitter().isPlaying());
  RunTo(1.3);
  EXPECT_TRUE(emitter().isPlaying());
  EXPECT_EQ(emitter().clip->name, "amb_2");
  EXPECT_FLOAT_EQ(emitter().volume, 0.5f);
}

TEST_F(AmbientTest, AmbientStopFadesOutStopsAndDropsTheClip) {
  Load(std::string(R"({"type": "Ambient_Sound", )") + kFourClips + "}", 0.5f);
  emitter().Play();
  // The fade begins after 1 s and ends between 1.2 and 1.6 s. The clip is dropped too, unlike with
  // FadeAudio.
  Get<Ambient_Sound>().StopSound(1);
  RunTo(1.2);
  EXPECT_TRUE(emitter().isPlaying());
  RunTo(1.6);
  EXPECT_FALSE(emitter().isPlaying());
  EXPECT_FALSE(emitter().clip);
}

TEST_F(AmbientTest, SoundsAmbientReplacesWhatPlayed) {
  Load(std::string(R"({"type": "SoundsAmbient", )") + kFourClips + "}", 1);
  emitter().Play();
  Get<SoundsAmbient>().PlaySound(1);
  // No frame is stepped before these checks: the change of clip happens within the call.
  EXPECT_EQ(emitter().clip->name, "amb_1");
  EXPECT_TRUE(emitter().isPlaying());
  EXPECT_EQ(audio().PlayCount("amb_1"), 1);
}

struct FadeAudioCase {
  const char* name;
  float volume;
  double stoppedBy;  // seconds after the call
};

class FadeAudioTimes : public AmbientTest, public ::testing::WithParamInterface<FadeAudioCase> {};

TEST_P(FadeAudioTimes, FadesTwiceAsFastAndKeepsTheClip) {
  Load(R"({"type": "FadeAudio"})", GetParam().volume);
  emitter().Play();
  Get<FadeAudio>().FadeAudioClip(0);
  // The volume falls by 2 per second. The emitter must still play two frames before the limit, so
  // a fade that ends too early fails as well.
  RunTo(GetParam().stoppedBy - 2 * kFrame);
  EXPECT_TRUE(emitter().isPlaying());
  RunTo(GetParam().stoppedBy);
  EXPECT_FALSE(emitter().isPlaying());
  EXPECT_EQ(emitter().volume, 0);
  ASSERT_TRUE(emitter().clip);
  EXPECT_EQ(emitter().clip->name, "amb_3");
}

// One frame takes off 2/60, about 0.033, more than the quiet case's 0.01, so its first step of
// fading ends it. From 1.0 the fade takes 0.5 s, with two frames of slack.
INSTANTIATE_TEST_SUITE_P(
    Volumes, FadeAudioTimes,
    ::testing::Values(FadeAudioCase{"quiet stops at the next frame", 0.01f, 2 * kFrame},
                      FadeAudioCase{"full fades in half a second", 1.0f, 0.5 + 2 * kFrame}));

TEST_F(AmbientTest, CustomSoundsFirstAfterTwentySecondsThenEveryFiveToEleven) {
  Load(std::string(R"({"type": "CustomSounds", )") + kFourClips + "}", 1);
  RunTo(120);
  std::vector<double> times;
  for (const AudioEvent& e : audio().events())
    if (e.kind == AudioEventKind::OneShot) times.push_back(e.time - mark);
  // Even with the longest gaps the sounds come at 20, 31 and so on up to 119 s, which makes ten
  // within the 120 s.
  ASSERT_GE(times.size(), 10u);
  EXPECT_NEAR(times[0], 20 - kFrame, kFrame);
  // The gaps vary from run to run, so the test checks that they are whole seconds within the
  // range, not their exact values.
  for (std::size_t i = 1; i < times.size(); ++i) {
    const double gap = times[i] - times[i - 1];
    EXPECT_NEAR(gap, std::round(gap), 1e-3);
    EXPECT_GE(std::round(gap), 5);
    EXPECT_LE(std::round(gap), 11);
  }
}

TEST_F(AmbientTest, FootStepsPlayOneOfFourQuietly) {
  Load(R"({"type": "FootSteps", "footsteps": ["amb_0", "amb_1", "amb_2", "amb_3"]})", 1);
  std::set<std::string> heard;
  // If the picks are even and independent, the chance that 40 of them miss one of the four clips
  // is about 1 in 25,000.
  for (int i = 0; i < 40; ++i) {
    Get<FootSteps>().PlayFootStepAudio();
    EXPECT_FLOAT_EQ(emitter().volume, 0.1f);
    heard.insert(emitter().clip->name);
  }
  EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
}  // namespace zarn::testing
