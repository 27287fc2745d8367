/*
 * Plays songs and effects through the Music and SoundEffects components of the real base scene and
 * follows their emitters' volume and clip frame by frame. A song starts after a ramp that lifts
 * the volume by 1 per second up to 1, then drops to the volume asked for; a stop fades at the same
 * rate and clears the clip. Most of the tests let two such changes overlap and check which one
 * wins. Effects are one-shots on an emitter of their own, played at once at volume 0.8.
 */
#include "audio/Music.h"

#include "../GameFixture.h"

namespace zarn::testing {
namespace {

class MusicTest : public GameFixture {
 protected:
  // The songs play on the second emitter of the list; Loop can reach the first one as well.
  [[nodiscard]] AudioSource& emitter() const { return *music().au.at(1); }
  [[nodiscard]] std::string clip() const { return emitter().clip ? emitter().clip->name : ""; }
};

TEST_F(MusicTest, TheBaseSceneGivesEveryIndexTheGameUses) {
  EXPECT_GE(music().songs.size(), 27u);
  EXPECT_GE(effects().sounds.size(), 74u);
  for (const auto& s : music().songs) EXPECT_TRUE(s);
  for (const auto& s : effects().sounds) EXPECT_TRUE(s);
  // Songs are asked for by index, so the name pins the order: an entry put in earlier in the list
  // would shift this one.
  EXPECT_EQ(music().songs[22]->name, "song_22");
  EXPECT_EQ(music().songs[22]->kind, "music");
}

TEST_F(MusicTest, ASongAfterSilenceStartsAfterAboutOneSecondOfRamp) {
  // The arguments are the volume, the delay and the song's index. The ramp ignores the target on
  // its way: 0.5 after half a second, 1 after a second, then 0.3 as the song starts.
  music().PlayMusic(0.3f, 0, 5);
  RunTo(0.5);
  EXPECT_NEAR(emitter().volume, 0.5f, 0.02f);
  EXPECT_FALSE(emitter().isPlaying());
  RunTo(1.1);
  EXPECT_TRUE(emitter().isPlaying());
  EXPECT_EQ(clip(), "song_05");
  EXPECT_FLOAT_EQ(emitter().volume, 0.3f);
  const AudioEvent* start = audio().LastPlay("song_05");
  ASSERT_NE(start, nullptr);
  EXPECT_NEAR(start->time - mark, 1.0, 3 * kFrame);
}

TEST_F(MusicTest, StopMusicFadesOutAfterItsDelayAndClearsTheClip) {
  music().PlayMusic(0.3f, 0, 5);
  RunTo(1.5);
  Mark();
  // The fade begins 1 s after the mark and takes 0.3 s from a volume of 0.3, so it is under way at
  // 1.15 s and over by 1.5 s.
  music().StopMusic(1);
  RunTo(0.95);
  EXPECT_FLOAT_EQ(emitter().volume, 0.3f);
  RunTo(1.15);
  EXPECT_LT(emitter().volume, 0.3f);
  EXPECT_TRUE(emitter().isPlaying());
  RunTo(1.5);
  EXPECT_FALSE(emitter().isPlaying());
  EXPECT_EQ(clip(), "");
  EXPECT_EQ(emitter().volume, 0);
}

// The story stops a song and asks for the next one while either is still
// moving the volume: whichever begins later ends the other, so the emitter
// always comes to rest (stopped, or playing the new song) within a second.
TEST_F(MusicTest, AStopDuringARampEndsTheRampAndTheSongNeverStarts) {
  music().PlayMusic(0.3f, 0, 5);
  RunTo(0.5);
  // The ramp has reached 0.5 and would have started the song at about 1 s; the stop brings the
  // volume back down from there instead.
  music().StopMusic(0);
  RunTo(1.1);
  EXPECT_FALSE(emitter().isPlaying());
  EXPECT_EQ(clip(), "");
  EXPECT_EQ(emitter().volume, 0);
  RunTo(8);
  EXPECT_EQ(emitter().volume, 0);
  EXPECT_EQ(audio().PlayCount("song_05"), 0);
}

TEST_F(MusicTest, ASongAskedForDuringAStopFadeEndsTheFadeAndStarts) {
  music().PlayMusic(1, 0, 3);
  RunTo(1.5);
  Mark();
  music().StopMusic(0);
  // The stop lowers the volume from 1 to 0.5 before this call's delay ends. The ramp then climbs
  // from 0.5, through 0.75 at 0.75 s, to 1 at 1 s, where song 12 takes over at 0.4.
  music().PlayMusic(0.4f, 0.5f, 12);
  RunTo(0.5);
  EXPECT_NEAR(emitter().volume, 0.5f, 0.03f);
  EXPECT_EQ(clip(), "song_03");
  // The ramp lifts the fading song back up at its usual rate, then replaces it.
  RunTo(0.75);
  EXPECT_NEAR(emitter().volume, 0.75f, 0.03f);
  RunTo(1.1);
  EXPECT_EQ(clip(), "song_12");
  EXPECT_TRUE(emitter().isPlaying());
  EXPECT_FLOAT_EQ(emitter().volume, 0.4f);
  // Long enough to show that the stop does not take up its fade again.
  RunTo(6);
  EXPECT_FLOAT_EQ(emitter().volume, 0.4f);
  EXPECT_TRUE(emitter().isPlaying());
}

TEST_F(MusicTest, ALaterStopStillFadesASongThatStartedMeanwhile) {
  music().PlayMusic(0.6f, 0, 5);
  // Still waiting out its delay while the song starts at about 1 s, this stop is not cancelled. It
  // fades from 2 s and needs 0.6 s, so it is done before 3 s.
  music().StopMusic(2);
  RunTo(1.5);
  EXPECT_EQ(clip(), "song_05");
  EXPECT_FLOAT_EQ(emitter().volume, 0.6f);
  RunTo(3);
  EXPECT_FALSE(emitter().isPlaying());
  EXPECT_EQ(clip(), "");
}

TEST_F(MusicTest, LessVolumeDuringARampEndsTheRamp) {
  music().PlayMusic(0.3f, 0, 5);
  RunTo(0.5);
  // The new volume holds although no song is playing: the ramp is gone, and its song with it.
  music().LessVolumeMusic(0, 0.2f);
  RunTo(2);
  EXPECT_FLOAT_EQ(emitter().volume, 0.2f);
  RunTo(6);
  EXPECT_FLOAT_EQ(emitter().volume, 0.2f);
  EXPECT_EQ(audio().PlayCount("song_05"), 0);
}

// Unlike a stop, a second song does not end the first one's ramp: song 5 still starts, and song 7
// replaces it before 2 s with its own volume.
TEST_F(MusicTest, TwoRampsBothPlayAndTheLaterFinisherIsHeard) {
  music().PlayMusic(0.3f, 0, 5);
  music().PlayMusic(0.6f, 0.5f, 7);
  RunTo(1.0);
  EXPECT_EQ(audio().PlayCount("song_05"), 1);
  EXPECT_EQ(audio().PlayCount("song_07"), 0);
  RunTo(2.0);
  EXPECT_EQ(clip(), "song_07");
  EXPECT_FLOAT_EQ(emitter().volume, 0.6f);
}

TEST_F(MusicTest, ARampLiftsAPlayingSongBeforeReplacingIt) {
  music().PlayMusic(0.5f, 0, 3);
  RunTo(1.5);
  Mark();
  // The ramp starts from the playing song's 0.5, not from 0, so it reaches 1 and changes the song
  // after half a second.
  music().PlayMusic(0.4f, 0, 12);
  RunTo(0.25);
  EXPECT_EQ(clip(), "song_03");
  EXPECT_NEAR(emitter().volume, 0.75f, 0.02f);
  RunTo(0.6);
  EXPECT_EQ(clip(), "song_12");
  EXPECT_FLOAT_EQ(emitter().volume, 0.4f);
}

TEST_F(MusicTest, LessVolumeFadesDownThenSetsTheNewVolume) {
  music().PlayMusic(1, 0, 9);
  RunTo(1.5);
  Mark();
  // The first argument does not hold the fade back: half a second in, the volume has already
  // fallen from 1 to 0.5.
  music().LessVolumeMusic(0.9f, 0.25f);
  RunTo(0.5);
  EXPECT_NEAR(emitter().volume, 0.5f, 0.03f);
  RunTo(1.5);
  EXPECT_FLOAT_EQ(emitter().volume, 0.25f);
  EXPECT_TRUE(emitter().isPlaying());
  EXPECT_EQ(clip(), "song_09");
}

TEST_F(MusicTest, LoopSetsTheFlagOfTheGivenEmitter) {
  music().Loop(false, 1);
  EXPECT_FALSE(emitter().loop);
  music().Loop(true, 0);
  EXPECT_TRUE(music().au.at(0)->loop);
}

TEST_F(MusicTest, ASongOutsideTheListLogsOneFaultAndLeavesTheMusicAlone) {
  music().PlayMusic(0.5f, 0, 3);
  RunTo(1.5);
  Mark();
  const int faults = engine->faultCount();
  // A bad index does not throw to the caller here; each of the three calls adds one fault before
  // the next frame, and the playing song keeps its clip and volume.
  for (int bad : {99, -1, 27000}) music().PlayMusic(0.3f, 0, bad);
  EXPECT_EQ(engine->faultCount(), faults + 3);
  RunTo(2);
  EXPECT_EQ(clip(), "song_03");
  EXPECT_FLOAT_EQ(emitter().volume, 0.5f);
  EXPECT_EQ(audio().PlayCount("song_03"), 1);
}

class SoundEffectsTest : public GameFixture {
 protected:
  [[nodiscard]] AudioSource& emitter() const { return *effects().au.at(0); }
};

TEST_F(SoundEffectsTest, PlaySoundIsAOneShotAtPointEight) {
  // A volume other than 0.8, so the check below shows that PlaySound sets it.
  emitter().volume = 0.2f;
  effects().PlaySound(6);
  effects().PlaySound(6);
  EXPECT_FLOAT_EQ(emitter().volume, 0.8f);
  EXPECT_EQ(emitter().oneShotCount(), 2);
  EXPECT_EQ(audio().PlayCount("sfx_06_switch"), 2);
}

TEST_F(SoundEffectsTest, PlaySoundResetsTheVolumeAfterAStopFade) {
  effects().PlaySound(6);
  effects().StopSound(0);
  RunTo(1.5);
  EXPECT_EQ(emitter().volume, 0);
  EXPECT_FALSE(emitter().isPlaying());
  EXPECT_FALSE(emitter().clip);
  // The stop left the volume at 0, so an effect that did not set it again would be silent.
  effects().PlaySound(32);
  EXPECT_FLOAT_EQ(emitter().volume, 0.8f);
  EXPECT_EQ(audio().PlayCount("sfx_32_alien_voice"), 1);
}

TEST_F(SoundEffectsTest, TheHelpersPlayOnTheGMObject) {
  PlaySoundOnGM(43);
  // SoundAfter is a routine and needs a component to run it, here the UI; PlaySoundOnGM plays
  // within the call.
  ui().StartRoutine(SoundAfter(2.7f, 71));
  EXPECT_EQ(audio().PlayCount("sfx_43_credits_hit"), 1);
  RunTo(2.7 - kFrame);
  EXPECT_EQ(audio().PlayCount("sfx_71_stalker_growl"), 0);
  RunTo(2.7);
  EXPECT_EQ(audio().PlayCount("sfx_71_stalker_growl"), 1);
}

TEST_F(SoundEffectsTest, AnEffectOutsideTheListPlaysNothing) {
  // Unlike a bad song index, a bad effect index throws to the caller, before anything is played.
  EXPECT_THROW(effects().PlaySound(200), GameFault);
  EXPECT_EQ(emitter().oneShotCount(), 0);
}

}  // namespace
}  // namespace zarn::testing
