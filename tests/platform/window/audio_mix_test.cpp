// The speaker mix without a sound device: placeholder sounds and the voices
// that follow the audio service's emitters.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../core/Fixtures.h"
#include "platform/window/AudioMix.h"
#include "platform/window/PlaceholderSound.h"

namespace zarn {
namespace {

using namespace window;

// Every buffer here uses this rate, so 800 frames are a tenth of a second.
constexpr int kRate = 8000;

// Root mean square, a measure of loudness, over samples from `from` up to but not including `to`.
// The end is cut to the vector's size, and an empty range gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, v.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(v[i]) * v[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0;
}

TEST(PlaceholderSound, EveryKindIsAudibleBoundedAndItsOwn) {
  // The two door sounds share length and kind and differ only in name, so unequal samples must
  // come from the name.
  const AudioClip clips[] = {{"door_open", 0.8f, "", "effect"},
                             {"door_close", 0.8f, "", "effect"},
                             {"song_3", 120, "", "music"},
                             {"wind", 30, "", "ambient"},
                             {"sub_12", 2, "", "voice"}};
  std::vector<std::vector<float>> made;
  for (const AudioClip& c : clips) {
    const SampleBuffer b = Synthesize(c, kRate);
    ASSERT_FALSE(b.mono.empty()) << c.name;
    EXPECT_TRUE(b.generated);
    EXPECT_GT(Rms(b.mono), 0.01f) << c.name;
    for (float s : b.mono) ASSERT_LE(std::abs(s), 1.0f) << c.name;
    made.push_back(b.mono);
  }
  // Two effects of different names sound different; the same name the same.
  EXPECT_NE(made[0], made[1]);
  EXPECT_EQ(Synthesize(clips[0], kRate).mono, made[0]);
  // Music is a pad loop, not two minutes of samples; it joins without a jump.
  EXPECT_NEAR(static_cast<double>(made[2].size()) / kRate, kPadLoopSeconds, 0.01);
  EXPECT_LT(std::abs(made[2].front() - made[2].back()), 0.05f);
}

TEST(PlaceholderSound, AFileInTheManifestPlaysInstead) {
  const auto dir = testing::TempDir("wav");
  // A 16-bit mono WAV of 800 frames at 8 kHz holding a constant level.
  {
    // The inner block closes the stream, which puts all the bytes on disk before LoadClip reads
    // them.
    std::ofstream f(dir / "beep.wav", std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 800
    // frames of 2 bytes each, 1600.
    u32(36 + 1600);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(1600);
    for (int i = 0; i < 800; ++i) u16(16384);
  }
  const SampleBuffer b = LoadClip({"beep", 5, "beep.wav", "effect"}, dir, kRate);
  EXPECT_FALSE(b.generated);
  ASSERT_EQ(b.mono.size(), 800u);
  // A 16-bit sample of 16384 out of 32768 comes to 0.5 as a float.
  EXPECT_NEAR(b.mono[400], 0.5f, 0.01f);
  // Missing or unreadable files fall back to the placeholder.
  EXPECT_TRUE(LoadClip({"gone", 1, "gone.wav", "effect"}, dir, kRate).generated);
  std::ofstream(dir / "bad.ogg") << "not vorbis";
  EXPECT_TRUE(LoadClip({"bad", 1, "bad.ogg", "effect"}, dir, kRate).generated);
}

class AudioMixTest : public ::testing::Test {
 protected:
  Engine engine{testing::BareConfig("mix")};
  AudioClip tone{"tone", 2, "", "effect"};
  AudioClip pad{"pad", 60, "", "music"};
  // Declared after the clips, so it is destroyed before them; emitter states point to those clips
  // and do not own them.
  AudioMix mix{kRate, "."};

  EmitterState Emitter(const AudioClip* c, float gain, bool loop = false) {
    EmitterState s;
    s.emitter = 7;
    s.clip = c;
    s.gain = gain;
    s.volume = gain;
    s.loop = loop;
    s.playing = true;
    return s;
  }
  std::vector<float> Render(int frames) {
    // The mix writes two floats for each frame, so the buffer is twice the frame count.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mix.Render(out.data(), frames);
    return out;
  }
};

TEST_F(AudioMixTest, EmittersPlayPauseAndStop) {
  EmitterState s = Emitter(&pad, 1, true);
  mix.Sync({&s, 1}, {});
  Render(256);  // the gain ramps up over the first buffer
  const float loud = Rms(Render(800));
  EXPECT_GT(loud, 0.01f);

  s.gain = 0.25f;
  mix.Sync({&s, 1}, {});
  Render(256);
  // A quarter of the gain should give a quarter of the level. The tolerance is wide because the
  // two measurements cover different stretches of the pad.
  EXPECT_NEAR(Rms(Render(800)) / loud, 0.25f, 0.08f);

  s.paused = true;
  mix.Sync({&s, 1}, {});
  Render(256);
  // Paused means exact silence once the 256 frames of fading are over, not merely a low level.
  EXPECT_EQ(Rms(Render(800)), 0);

  s.paused = false;
  s.playing = false;
  mix.Sync({&s, 1}, {});
  Render(256);
  EXPECT_EQ(Rms(Render(800)), 0);
  EXPECT_EQ(mix.voiceCount(), 0);
}

TEST_F(AudioMixTest, OneShotsOverlapAndEndOnTheirOwn) {
  // The event carries only the clip's name, so the clip is registered with the engine's assets
  // first.
  engine.assets().AddClip({"blip", 0.1f, "", "effect"});
  EmitterState s = Emitter(nullptr, 1);
  // The emitter itself plays nothing, so the two voices counted below come from the events.
  s.playing = false;
  AudioEvent e;
  e.kind = AudioEventKind::OneShot;
  e.emitter = 7;
  e.clip = "blip";
  e.gain = 1;
  mix.OnEvent(e);
  mix.OnEvent(e);
  mix.Sync({&s, 1}, {});
  EXPECT_EQ(mix.voiceCount(), 2);
  EXPECT_GT(Rms(Render(400)), 0.001f);
  // The clip lasts 0.1 s, or 800 frames, and 400 + 2000 have now been rendered.
  Render(2000);  // well past their tenth of a second
  mix.Sync({&s, 1}, {});
  EXPECT_EQ(mix.voiceCount(), 0);
}

TEST_F(AudioMixTest, AGoneEmitterFallsSilent) {
  // Looping, so the sound can't run out by itself; the silence below must come from the emitter
  // missing from the next Sync.
  EmitterState s = Emitter(&tone, 1, true);
  mix.Sync({&s, 1}, {});
  Render(400);
  mix.Sync({}, {});
  Render(256);
  EXPECT_EQ(Rms(Render(400)), 0);
}

}  // namespace
}  // namespace zarn
