/*
 * Polls the random input source frame by frame and checks that a seed repeats its input, that over
 * time it walks, jumps, touches and lets go, and that it uses Escape only in pairs to pause and
 * resume. Each test carries one device state from poll to poll, as the source changes it step by
 * step.
 */
#include "platform/soak/MonkeyInput.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/ContentFile.h"

namespace zarn {
namespace {

InputBindings Bindings() {
  return InputBindings::Parse(ParseContentText(R"({"inputs": [
    {"name": "Horizontal", "negative": ["a"], "positive": ["d"]},
    {"name": "Vertical", "negative": ["s"], "positive": ["w"]},
    {"name": "Fire1", "positive": ["mouse 0", "joystick button 1"]},
    {"name": "Jump", "positive": ["space"]}]})",
                                               "input.json"),
                              "input.json");
}

std::vector<DeviceState> Polls(std::uint64_t seed, int n) {
  MonkeyInput m(seed, Bindings());
  std::vector<DeviceState> out;
  DeviceState s;
  for (int i = 0; i < n; ++i) {
    m.Poll(s);
    out.push_back(s);
  }
  return out;
}

// The number of touches is compared first, so that the loop can index both lists.
bool Same(const DeviceState& a, const DeviceState& b) {
  if (a.down != b.down || a.axes != b.axes || a.mousePosition.x != b.mousePosition.x ||
      a.mousePosition.y != b.mousePosition.y || a.touches.size() != b.touches.size())
    return false;
  for (std::size_t i = 0; i < a.touches.size(); ++i)
    if (a.touches[i].position.x != b.touches[i].position.x) return false;
  return true;
}

TEST(MonkeyInputTest, ASeedReplaysTheSameInputFrameByFrame) {
  const auto a = Polls(42, 3000), b = Polls(42, 3000), c = Polls(43, 3000);
  int differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_TRUE(Same(a[i], b[i])) << "frame " << i;
    if (!Same(a[i], c[i])) ++differ;
  }
  // A third of the frames must differ for another seed, which shows that the seed matters.
  EXPECT_GT(differ, 1000);
}

TEST(MonkeyInputTest, ItWalksPressesTouchesAndLetsGoAgain) {
  MonkeyInput m(7, Bindings());
  DeviceState s;
  const Control w = Control::Of(Key::W), jump = Control::Of(Key::Space);
  bool walked = false, jumped = false, touched = false, released = false;
  for (int i = 0; i < 6000; ++i) {
    m.Poll(s);
    walked |= s.down[static_cast<std::size_t>(w.index)];
    jumped |= s.down[static_cast<std::size_t>(jump.index)];
    touched |= !s.touches.empty();
    // Counted only after walking was seen, since nothing is down before the first press either.
    released |= walked && s.down.none();
    for (float a : s.axes) ASSERT_TRUE(a >= -1 && a <= 1);
  }
  EXPECT_TRUE(walked && jumped && touched && released);
  EXPECT_GT(m.counts().clicks, 0);
  EXPECT_GT(m.counts().pauses, 0);
}

// Escape is pressed only as the monkey's own pause and its resume, so the
// game is not held in its pause menu by the random presses.
TEST(MonkeyInputTest, EscapeOnlyPausesAndResumesAgainWithinFiveSeconds) {
  // Escape is bound to an input here, so random presses could pick it if it were not kept out.
  InputBindings bindings = InputBindings::Parse(
      ParseContentText(R"({"inputs": [{"name": "Cancel", "positive": ["escape"]},
        {"name": "Jump", "positive": ["space"]}]})",
                       "input.json"),
      "input.json");
  MonkeyInput m(11, bindings);
  DeviceState s;
  const auto esc = static_cast<std::size_t>(Control::Of(Key::Escape).index);
  int presses = 0, lastPress = -1, longestPaused = 0;
  bool wasDown = false, paused = false;
  // 36000 polls, ten minutes at 60 frames a second.
  for (int i = 0; i < 60 * 60 * 10; ++i) {
    m.Poll(s);
    const bool down = s.down[esc];
    // Counts only the change from up to down, so a key held for several frames is one press.
    if (down && !wasDown) {
      ++presses;
      // Measured at the resuming press: a pause at poll 1000 and a resume at 1200 give 200.
      if (paused) longestPaused = std::max(longestPaused, i - lastPress);
      paused = !paused;
      lastPress = i;
    }
    wasDown = down;
  }
  const long pauses = m.counts().pauses;
  EXPECT_GT(pauses, 10);  // ten minutes: about forty
  EXPECT_LT(pauses, 80);
  // A pause takes two presses, but the last may not be resumed yet when the loop ends: 40 pauses
  // mean 79 or 80 presses.
  EXPECT_GE(presses, 2 * pauses - 1);
  EXPECT_LE(presses, 2 * pauses);
  // 300 polls are five seconds.
  EXPECT_LE(longestPaused, 300);
}

TEST(MonkeyRandomTest, StaysInItsRanges) {
  MonkeyRandom r(1);
  for (int i = 0; i < 10000; ++i) {
    const int b = r.Below(7);
    ASSERT_TRUE(b >= 0 && b < 7);
    const float f = r.Between(-2, 3);
    ASSERT_TRUE(f >= -2 && f < 3);
  }
  // An empty range gives 0.
  EXPECT_EQ(r.Below(0), 0);
}

}  // namespace
}  // namespace zarn
