/*
 * Checks sound playback without listening to it: a recording backend keeps the events and the
 * state of each emitter, and the tests compare these with what the AudioSource reports. The engine
 * loads three clips that have only names and lengths, and stepping it moves playback and ends
 * clips that run out. Pause and volume of the listener and the time scale are static, so a test
 * that changes them sets them back before it ends.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"

namespace zarn {
namespace {

// The lengths decide when a clip ends or loops, and the expected times in the tests are worked out
// from them.
EngineConfig AudioConfig() {
  EngineConfig c = testing::BareConfig("audio");
  testing::WriteFile(c.contentDir / "assets.json", R"({"clips": {
      "door": {"length": 1.0},
      "music": {"length": 4.0, "kind": "music"},
      "blip": {"length": 0.25}}})");
  return c;
}

// audio and rec refer into the engine's service, so engine must stay declared before them.
class AudioTest : public ::testing::Test {
 protected:
  Engine engine{AudioConfig()};
  AudioService& audio = *engine.service<AudioService>();
  RecordingAudioBackend& rec = audio.recording();

  // Puts a new object at the root with one source on it, so its path is a slash and the name.
  // Without a clip name the source can still play one-shots.
  AudioSource& Emitter(const std::string& name, const std::string& clip = "") {
    SceneObject& o = engine.CreateObject(name);
    auto& s = o.AddComponent<AudioSource>();
    if (!clip.empty()) s.SetClip(std::string_view(clip));
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

TEST_F(AudioTest, PlayIsRecordedWithTimeVolumeAndEmitterAndWrittenToTheTranscript) {
  // Has to exist before the first sound, since the test looks for both the play and the stop line
  // in it.
  Transcript::Capture capture;
  AudioSource& s = Emitter("Door", "door");
  s.volume = 0.8f;
  engine.RunFor(0.5);
  s.Play();
  const AudioEvent* e = rec.LastPlay("door");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, AudioEventKind::Play);
  EXPECT_NEAR(e->time, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(e->volume, 0.8f);
  EXPECT_EQ(e->path, "/Door");
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(capture.Contains("sound play \"door\" volume 0.80 at /Door"));
  EXPECT_TRUE(capture.Contains("sound stop \"door\" at /Door"));
}

TEST_F(AudioTest, PlaybackTimeAdvancesAndANonLoopingClipStopsAtItsLength) {
  struct Case {
    bool loop;
    double after;
    bool playing;
    float time;
  };
  // "door" is one second long.
  for (const Case& c : {Case{false, 0.5, true, 0.5f}, Case{false, 1.1, false, 0.0f},
                        Case{true, 1.25, true, 0.25f}, Case{true, 3.5, true, 0.5f}}) {
    AudioSource& s = Emitter("E", "door");
    s.loop = c.loop;
    s.Play();
    engine.RunFor(c.after);
    EXPECT_EQ(s.isPlaying(), c.playing) << "loop " << c.loop << " after " << c.after;
    EXPECT_NEAR(s.time(), c.time, 1e-3) << "loop " << c.loop << " after " << c.after;
    // The object goes before the next case makes another of the same name; the frame lets the
    // removal take effect.
    Destroy(&s.gameObject());
    Frames(1);
  }
  ASSERT_FALSE(rec.events().empty());
  int ends = 0;
  // A true comparison adds 1, so this counts the End events over all four cases.
  for (const auto& e : rec.events()) ends += e.kind == AudioEventKind::End;
  EXPECT_EQ(ends, 1) << "only the non-looping clip that ran out ends by itself";
}

TEST_F(AudioTest, OneShotsOverlapAndStopSilencesEverything) {
  AudioSource& s = Emitter("Fx");
  s.volume = 0.5f;
  s.PlayOneShot(std::string_view("blip"));
  s.PlayOneShot(std::string_view("door"), 0.5f);
  EXPECT_EQ(s.oneShotCount(), 2);
  EXPECT_TRUE(s.isPlaying());
  // The one-shot's own scale multiplies the source's volume: 0.5 times 0.5.
  EXPECT_FLOAT_EQ(rec.LastPlay("door")->volume, 0.25f);
  engine.RunFor(0.5);  // the blip is over, the door still sounds
  EXPECT_EQ(s.oneShotCount(), 1);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);
  // The counts are a history of starts, so Stop does not lower them.
  EXPECT_EQ(rec.PlayCount("blip"), 1);
  EXPECT_EQ(rec.PlayCount("door"), 1);
}

// The states name each emitter by its object's path as it is in that
// frame: renaming the object or a parent, or moving it, shows at once, and
// an emitter gone leaves no state behind.
TEST_F(AudioTest, EmitterStatesFollowTheirObjectsPath) {
  SceneObject& hall = engine.CreateObject("Hall");
  AudioSource& radio = Emitter("Radio", "music");
  AudioSource& fan = Emitter("A fan with a rather long name", "door");
  radio.gameObject().SetParent(&hall);
  // Emitter states are refreshed by a frame, so every rename or move below is followed by one
  // before the paths are read.
  Frames(1);
  ASSERT_NE(rec.Emitter("/Hall/Radio"), nullptr);
  ASSERT_NE(rec.Emitter("/A fan with a rather long name"), nullptr);
  EXPECT_EQ(rec.Emitter("/Hall/Radio")->clip, radio.clip.get());

  // Only the parent is renamed here, yet the child's path must change with it.
  hall.SetName("Lobby with a long name of its own");
  Frames(1);
  EXPECT_EQ(rec.Emitter("/Hall/Radio"), nullptr);
  ASSERT_NE(rec.Emitter("/Lobby with a long name of its own/Radio"), nullptr);
  // An empty reference as parent moves the object to the root.
  radio.gameObject().SetParent(ObjectRef());
  fan.gameObject().SetName("Fan");
  Frames(1);
  EXPECT_NE(rec.Emitter("/Radio"), nullptr);
  EXPECT_NE(rec.Emitter("/Fan"), nullptr);
  EXPECT_EQ(rec.Emitter("/A fan with a rather long name"), nullptr);
  // Two emitters, two states: the old paths must not linger beside the new ones.
  EXPECT_EQ(rec.emitters().size(), 2u);

  Destroy(&fan.gameObject());
  Frames(2);
  EXPECT_EQ(rec.Emitter("/Fan"), nullptr);
  EXPECT_EQ(rec.emitters().size(), 1u);
}

TEST_F(AudioTest, GlobalPauseFreezesEveryEmitterUntilResumed) {
  AudioSource& music = Emitter("Music", "music");
  AudioSource& menu = Emitter("Menu", "music");
  menu.ignoreListenerPause = true;
  music.Play();
  menu.Play();
  engine.RunFor(1.0);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  engine.RunFor(2.0);
  // The two paused seconds do not count: music stays at 1 s, while the menu goes on to 3 s, still
  // inside the 4 s clip.
  EXPECT_NEAR(music.time(), 1.0f, 1e-3) << "paused sound does not move";
  EXPECT_NEAR(menu.time(), 3.0f, 1e-3) << "the menu's own sounds ignore the pause";
  ASSERT_NE(rec.Emitter("/Music"), nullptr);
  EXPECT_TRUE(rec.Emitter("/Music")->paused);
  EXPECT_TRUE(rec.mix().paused);
  // Resuming also clears the static pause for the tests that follow.
  AudioListener::SetPause(false);
  engine.RunFor(0.5);
  EXPECT_NEAR(music.time(), 1.5f, 1e-3);
  EXPECT_FALSE(rec.Emitter("/Music")->paused);
  // Events 0 and 1 are the two plays, so the pause is recorded once for all and not once for each
  // emitter.
  EXPECT_EQ(rec.events()[2].kind, AudioEventKind::PauseAll);
}

TEST_F(AudioTest, FrozenGameTimeDoesNotStopSound) {
  AudioSource& s = Emitter("Music", "music");
  s.Play();
  Time::SetTimeScale(0);
  // Playback follows real frame time and not scaled time, so a full second passes here at scale 0.
  engine.RunFor(1.0);
  EXPECT_NEAR(s.time(), 1.0f, 1e-3);
  Time::SetTimeScale(1);
}

TEST_F(AudioTest, PauseAndUnPauseOneEmitter) {
  AudioSource& s = Emitter("Radio", "music");
  s.Play();
  engine.RunFor(1.0);
  s.Pause();
  // A paused source reports that it is not playing but keeps its position, which is why the time
  // below is 1.0 + 0.5.
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  engine.RunFor(1.0);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  engine.RunFor(0.5);
  EXPECT_NEAR(s.time(), 1.5f, 1e-3);
}

TEST_F(AudioTest, MixerVolumeInDecibelsScalesEmittersRoutedThroughIt) {
  SceneObject& m = engine.CreateObject("Mixer");
  auto& mixer = m.AddComponent<AudioMixer>();
  // Entering the name in this map is what exposes the parameter; "music" is never entered, so
  // setting or reading it fails below.
  mixer.parameters.values["volume"] = 0;
  AudioSource& s = Emitter("Fx", "door");
  EXPECT_FLOAT_EQ(s.gain(), 1.0f);
  EXPECT_TRUE(mixer.SetFloat("volume", -20));
  // Decibels become a factor of 10 to the power dB / 20, so -20 gives 0.1.
  EXPECT_NEAR(s.gain(), 0.1f, 1e-5) << "no output: the first mixer is the master";
  EXPECT_FLOAT_EQ(mixer.GetFloat("volume"), -20);
  EXPECT_TRUE(mixer.SetFloat("volume", -80));
  // The formula alone would give 0.0001 at -80; the mixer treats that level as full silence.
  EXPECT_FLOAT_EQ(s.gain(), 0.0f);
  EXPECT_FALSE(mixer.SetFloat("music", 3)) << "not exposed: a logged no-op";
  // Starts at an odd value to show that a failed read leaves the caller's variable alone.
  float v = 7;
  EXPECT_FALSE(mixer.GetFloat("music", v));
  EXPECT_FLOAT_EQ(v, 7);
  mixer.SetFloat("volume", 0);
  // The listener's volume multiplies the gain of the source, which is 1 again with the mixer at 0
  // dB. Mute then overrides both.
  AudioListener::volume = 0.5f;
  s.mute = false;
  EXPECT_FLOAT_EQ(s.gain(), 0.5f);
  s.mute = true;
  EXPECT_FLOAT_EQ(s.gain(), 0.0f);
  AudioListener::volume = 1;
}

TEST_F(AudioTest, DisabledEmittersDoNotPlayAndDeactivationSilences) {
  AudioSource& s = Emitter("Amb", "music");
  s.Play();
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  // Neither call may start or record anything while the object is inactive, so the single music
  // play counted below is the one from before.
  s.Play();
  s.PlayOneShot(std::string_view("blip"));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(rec.PlayCount("music"), 1);
  EXPECT_EQ(rec.PlayCount("blip"), 0);
  s.SetEnabled(true);
  // The source starts again inside this call; no frame is stepped before the check.
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying()) << "playOnAwake plays again on enable";
}

TEST_F(AudioTest, OperationsByNameAndPlayOnAwakeFromASceneFile) {
  // Both sources name their clip in the scene; only the second turns playOnAwake off, so it stays
  // silent until the operation is called.
  Json doc = Json::parse(R"({"objects": [
      {"name": "Amb", "components": [
        {"type": "AudioSource", "clip": "music", "loop": true, "volume": 0.3}]},
      {"name": "Quiet", "components": [
        {"type": "AudioSource", "clip": "door", "playOnAwake": false}]}]})");
  engine.scenes().LoadFromJson("S", doc, "S.json");
  Frames(1);
  auto* amb = FindByName("Amb")->GetComponent<AudioSource>();
  auto* quiet = FindByName("Quiet")->GetComponent<AudioSource>();
  EXPECT_TRUE(amb->isPlaying());
  EXPECT_TRUE(amb->loop);
  EXPECT_FALSE(quiet->isPlaying());
  const OpInfo* play = quiet->type().FindOp("Play");
  ASSERT_NE(play, nullptr);
  play->call(*quiet, {});
  EXPECT_TRUE(quiet->isPlaying());
  Value clip("blip");
  // An operation takes its arguments as a span, here of a single value, so the volume scale is
  // left out.
  quiet->type().FindOp("PlayOneShot")->call(*quiet, std::span(&clip, 1));
  EXPECT_EQ(rec.PlayCount("blip"), 1);
}

TEST_F(AudioTest, AnUnknownClipInASceneFileNamesFileObjectAndField) {
  Json doc = Json::parse(R"({"objects": [
      {"name": "Amb", "components": [{"type": "AudioSource", "clip": "nope"}]}]})");
  try {
    engine.scenes().LoadFromJson("S", doc, "S.json");
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    // The error has to lead an author to the spot, so the file, the object and the field must all
    // appear in its text.
    const std::string what = e.what();
    EXPECT_NE(what.find("S.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Amb"), std::string::npos) << what;
    EXPECT_NE(what.find("clip"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace zarn
