// The video player headless (its clip's time passing, stopping with its
// object) and the Theora decoder on the ship cinematic's placeholder clip,
// whose frames carry their own number as a row of black and white blocks.
#include <gtest/gtest.h>

#include <fstream>

#include "../core/Fixtures.h"
#include "platform/core/ContentDir.h"
#include "platform/render/RenderService.h"
#include "platform/render/VideoDecoder.h"
#include "platform/render/VideoPlayer.h"
#include "platform/window/VideoOverlay.h"

namespace zarn {
namespace {

// The content directory is a macro set by the build, so the decoder tests read the real clip from
// there.
const std::filesystem::path kClip =
    std::filesystem::path(ZARN_CONTENT_DIR) / "assets/videos/ShipIntro.ogv";

// Puts one object with a VideoPlayer into a headless engine. Its clip Intro lasts 3 seconds by the
// catalogue, which also names a file that is not written here, so time has to pass without any
// pictures.
class VideoPlayerTest : public ::testing::Test {
 protected:
  static EngineConfig Config() {
    EngineConfig c = testing::BareConfig("video");
    testing::WriteFile(c.contentDir / "assets.json",
                       R"({"videos": {"Intro": {"length": 3, "file": "intro.ogv"}}})");
    return c;
  }
  // The flag chooses whether the object survives the end of its clip, which a test needs in order
  // to look at the player afterwards.
  SceneObject& Place(bool destroyOnEnd = true) {
    engine.scenes().LoadFromJson(
        "S",
        Json::parse(std::string(R"({"objects": [{"name": "Video", "components": [
          {"type": "VideoPlayer", "clip": "Intro", "destroyOnEnd": )") +
                    (destroyOnEnd ? "true" : "false") + "}]}]}"),
        "S.json");
    return *FindByName("Video");
  }
  // Declared before the engine, so it is constructed first and destroyed last and can record the
  // engine's whole life.
  Transcript::Capture capture;
  Engine engine{Config()};
};

TEST_F(VideoPlayerTest, TheClipsTimePassesHeadlessAndStopsWhenItsObjectGoesOff) {
  SceneObject& o = Place(false);
  auto& v = *o.GetComponent<VideoPlayer>();
  EXPECT_EQ(v.clipFile(), "intro.ogv");
  testing::StepSeconds(engine, 1.5);
  EXPECT_TRUE(v.isPlaying());
  // Allows one and a half frames at 60 per second for how the steps add up.
  EXPECT_NEAR(v.time(), 1.5, 1.5 / 60);
  EXPECT_TRUE(v.showing());
  // Takes effect at once, without an engine step: the player stops, goes back to 0 and leaves the
  // screen.
  o.SetActive(false);
  EXPECT_FALSE(v.isPlaying());
  EXPECT_FLOAT_EQ(v.time(), 0);
  EXPECT_FALSE(v.showing());
  EXPECT_TRUE(capture.Contains("video stop \"Intro\" at /Video"));
  o.SetActive(true);  // plays from the start again, as it would on screen
  testing::StepSeconds(engine, 2);
  EXPECT_NEAR(v.time(), 2, 1.5 / 60);
  // 2 + 1.5 seconds passes the end of the clip, and the time stays at its length, 3.
  testing::StepSeconds(engine, 1.5);
  EXPECT_FALSE(v.isPlaying()) << "ended";
  EXPECT_FLOAT_EQ(v.time(), 3);
  EXPECT_TRUE(v.showing()) << "the last frame stays while the object is there";
}

TEST_F(VideoPlayerTest, DestroyedWhilePlayingItStopsAndLeavesTheScreen) {
  SceneObject& o = Place();
  RenderService& rs = *engine.service<RenderService>();
  ASSERT_EQ(rs.videos().size(), 1u);
  testing::StepSeconds(engine, 1);
  // One second into a three second clip. The transcript must then show a stop and no end, since
  // the clip was cut short.
  Destroy(ObjectRef(&o));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(rs.videos().empty());
  EXPECT_TRUE(capture.Contains("video stop \"Intro\" at /Video"));
  EXPECT_FALSE(capture.Contains("video end"));
}

// Reads the number drawn into the picture, lowest bit first: twelve blocks 16 pixels apart,
// sampled on row 162 from x = 24. Pixels are four bytes each and rows follow without padding; the
// red byte alone tells white from black. Frame 60 is binary 111100, so the blocks at x = 56, 72,
// 88 and 104 are white.
int FrameNumber(const VideoPicture& p) {
  int n = 0;
  for (int bit = 0; bit < 12; ++bit) {
    const std::size_t at = (static_cast<std::size_t>(162) * p.width + 24 + bit * 16) * 4;
    if (p.rgba[at] > 128) n |= 1 << bit;
  }
  return n;
}

TEST(VideoDecoder, FramesOfThePlaceholderAtTheirTimes) {
  VideoDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(kClip, &error)) << error;
  EXPECT_EQ(d.width(), 320);
  EXPECT_EQ(d.height(), 180);
  EXPECT_DOUBLE_EQ(d.fps(), 12);
  struct Case {
    double at;
    int frame;
  };
  // Forward, then back in time (a fresh start), then past the end.
  for (const Case& c : {Case{0, 0}, Case{0.09, 1}, Case{5, 60}, Case{30.5, 366}, Case{2, 24},
                        Case{59.99, 719}, Case{75, 719}}) {
    SCOPED_TRACE(c.at);
    // The frame is the time multiplied by 12 and rounded down: 0.09 gives 1.08, so frame 1, and
    // 59.99 gives 719.88, so frame 719. A time past the end returns the last frame.
    const VideoPicture* p = d.FrameAt(c.at);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->index, c.frame);
    // Checked apart from the index, because a decoder could count correctly and still hand out
    // another frame's pixels.
    EXPECT_EQ(FrameNumber(*p), c.frame) << "the picture is that frame's";
  }
  EXPECT_TRUE(d.atEnd());
  // The status lights: pure red, green and blue survive the codec.
  const VideoPicture* p = d.FrameAt(10);
  ASSERT_NE(p, nullptr);
  const int want[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int k = 0; k < 3; ++k) {
    // The lights are sampled on row 18 at x = 24, 56 and 88. The codec is lossy, so each channel
    // may be off by up to 24.
    const std::size_t at = (static_cast<std::size_t>(18) * p->width + 24 + 32 * k) * 4;
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p->rgba[at + ch], want[k][ch], 24) << k << ch;
  }
}

TEST(VideoDecoder, BadFilesAreRefusedOrPlayAsFarAsTheyGo) {
  const auto dir = testing::TempDir("video-bad");
  std::ifstream in(kClip, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cuts and the damage below use fixed offsets, so the clip must be large enough for them.
  ASSERT_GT(bytes.size(), 200000u);
  auto write = [&](const char* name, const std::string& b) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << b;
    return dir / name;
  };
  // One decoder is used for every file, so a failed Open must not keep a later one from working.
  VideoDecoder d;
  std::string error;
  EXPECT_FALSE(d.Open(dir / "missing.ogv", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  EXPECT_EQ(d.FrameAt(1), nullptr);
  EXPECT_FALSE(d.Open(write("text.ogv", std::string(5000, 'x')), &error));
  EXPECT_FALSE(d.Open(write("headers.ogv", bytes.substr(0, 3000)), &error)) << "cut in its headers";
  std::string damaged = bytes;
  // Inverts one byte in every 997. Starting at 20000 leaves the headers whole, so Open still
  // succeeds and only picture data suffers.
  for (std::size_t i = 20000; i < damaged.size(); i += 997)
    damaged[i] = static_cast<char>(~damaged[i]);
  ASSERT_TRUE(d.Open(write("damaged.ogv", damaged), &error)) << error;
  EXPECT_NE(d.FrameAt(59), nullptr) << "damaged pictures, but no failure";
  ASSERT_TRUE(d.Open(write("half.ogv", bytes.substr(0, bytes.size() / 2)), &error)) << error;
  // The data runs out before the time asked for, so the decoder gives the last picture it could
  // reach and reports the end.
  const VideoPicture* last = d.FrameAt(59);
  ASSERT_NE(last, nullptr);
  EXPECT_LT(last->index, 719) << "the last frame that was there stays";
  EXPECT_TRUE(d.atEnd());
}

TEST(VideoFiles, OnlyBelowTheContentDirectory) {
  std::string why;
  EXPECT_EQ(window::VideoFilePath("/c", "assets/videos/a.ogv", &why),
            std::filesystem::path("/c/assets/videos/a.ogv"));
  // An absolute path is refused, and so is one that climbs out, even when it first enters a
  // folder: assets/../../x.ogv ends one level above the root.
  for (const char* bad : {"/etc/passwd", "../secret.ogv", "assets/../../x.ogv", ""}) {
    SCOPED_TRACE(bad);
    // A refusal is an empty path together with a reason in the string.
    EXPECT_TRUE(window::VideoFilePath("/c", bad, &why).empty());
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace zarn
