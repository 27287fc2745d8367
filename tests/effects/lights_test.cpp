// Flickering lights, blinking eyes and lamps that switch material, stepped
// frame by frame: when a light toggles, when the eyes close and open, and
// which of a lamp's materials the directors' SetLamps changes.
#include <algorithm>
#include <set>
#include <vector>

#include "EffectsFixture.h"
#include "effects/BlinkingCtrl.h"
#include "effects/FlashingLight.h"
#include "effects/Luz_Parpadeantes.h"
#include "effects/SetMaterial.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace zarn::testing {
namespace {

// The times at which `value` changed, over `seconds` of frames.
template <class F>
std::vector<double> Changes(EffectsTest& t, double seconds, F value) {
  std::vector<double> out;
  bool last = value();
  const double end = t.Now() + seconds;
  while (t.Now() < end) {
    t.Frames(1);
    if (value() != last) {
      last = value();
      out.push_back(t.Now());
    }
  }
  return out;
}

std::vector<double> Gaps(double start, const std::vector<double>& times) {
  std::vector<double> out;
  for (double t : times) {
    out.push_back(t - start);
    start = t;
  }
  return out;
}

struct FlickerCase {
  const char* type;
  float shortest, longest;  // as set in the scene
  double lo, hi;            // the gaps expected between toggles
};

class FlickerTest : public EffectsTest, public ::testing::WithParamInterface<FlickerCase> {};

// Every toggle comes a random time between the shortest and the longest
// after the one before (the first after the light starts), to the frame.
TEST_P(FlickerTest, TogglesOnItsPeriod) {
  const FlickerCase& c = GetParam();
  Load(R"({"name": "Lamp", "components": [{"type": "Light", "enabled": false},
           {"type": ")" +
       std::string(c.type) + R"(", "tiempoMinimo": )" + std::to_string(c.shortest) +
       R"(, "tiempoMaximo": )" + std::to_string(c.longest) + "}]}");
  Light& light = On<Light>("/Lamp");
  const double start = Now();
  const auto toggles = Changes(*this, 20, [&] { return light.enabled(); });
  ASSERT_GE(toggles.size(), 20u);
  const double frameTime = 1.0 / 60;
  std::set<long> distinct;
  for (double gap : Gaps(start, toggles)) {
    EXPECT_GE(gap, c.lo - 1e-6);
    EXPECT_LE(gap, c.hi + frameTime + 1e-6);
    distinct.insert(std::lround(gap * 60));
  }
  if (c.lo == c.hi)
    EXPECT_EQ(distinct.size(), 1u) << "a fixed period every time";
  else
    EXPECT_GT(distinct.size(), 3u) << "the times are drawn at random";
}

INSTANTIATE_TEST_SUITE_P(
    Lights, FlickerTest,
    ::testing::Values(FlickerCase{"FlashingLight", 0.5f, 0.5f, 0.5, 0.5},
                      FlickerCase{"Luz_Parpadeantes", 0.5f, 0.5f, 0.5, 0.5},
                      FlickerCase{"FlashingLight", 0.2f, 0.8f, 0.2, 0.8},
                      FlickerCase{"Luz_Parpadeantes", 0.05f, 0.3f, 0.05, 0.3},
                      // Written the wrong way round in a scene: still between the two.
                      FlickerCase{"FlashingLight", 1.0f, 0.25f, 0.25, 1.0}),
    [](const auto& info) {
      return std::string(info.param.type) + "_" + std::to_string(info.index);
    });

TEST_F(EffectsTest, FlickerStartsFromTheLightsStateAndKeepsGoingWhileSwitchedOff) {
  Load(R"({"name": "Lamp", "components": [{"type": "Light", "enabled": false},
           {"type": "FlashingLight", "tiempoMinimo": 1, "tiempoMaximo": 1}]})");
  Light& light = On<Light>("/Lamp");
  Run(0.98);
  EXPECT_FALSE(light.enabled());
  Frames(2);
  EXPECT_TRUE(light.enabled()) << "the first toggle switches an unlit light on";
  // The director switches the light's object off and on again: the flicker
  // did not stop meanwhile.
  Obj("/Lamp").SetActive(false);
  Run(3);
  Obj("/Lamp").SetActive(true);
  const auto toggles = Changes(*this, 3.1, [&] { return light.enabled(); });
  EXPECT_EQ(toggles.size(), 3u);
}

struct BlinkCase {
  int from, to;
  std::set<long> waits;  // whole seconds the eyes stay open, all of them seen
};

class BlinkTest : public EffectsTest, public ::testing::WithParamInterface<BlinkCase> {};

// Open for a whole number of seconds from `from` to `to` - 1, then shut
// for half a second, over and over.
TEST_P(BlinkTest, BlinksAfterWholeSecondsForHalfASecond) {
  const BlinkCase& c = GetParam();
  Load(R"({"name": "Eyes", "components": [{"type": "Animator", "controller": "Eyes"},
           {"type": "BlinkingCtrl", "from": )" +
       std::to_string(c.from) + R"(, "to": )" + std::to_string(c.to) + "}]}");
  Animator& eyes = On<Animator>("/Eyes");
  const double start = Now() - frame;  // the routine began in the first frame
  const auto changes = Changes(*this, 90, [&] { return eyes.GetBool("Blinking"); });
  ASSERT_GE(changes.size(), 20u);
  const auto gaps = Gaps(start, changes);
  std::set<long> open;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    if (i % 2 == 1) {
      EXPECT_NEAR(gaps[i], 0.5, 1.5 / 60) << "shut for half a second, change " << i;
    } else {
      const long whole = std::lround(gaps[i]);
      EXPECT_NEAR(gaps[i], static_cast<double>(whole), 1.5 / 60) << "change " << i;
      open.insert(whole);
    }
  }
  EXPECT_EQ(open, c.waits);
  EXPECT_EQ(eyes.currentStateName(0), eyes.GetBool("Blinking") ? "Shut" : "Open");
}

INSTANTIATE_TEST_SUITE_P(Eyes, BlinkTest,
                         ::testing::Values(BlinkCase{2, 3, {2}},        // a blink every 2.5 s
                                           BlinkCase{2, 5, {2, 3, 4}},  // the defaults
                                           BlinkCase{3, 3, {3}},        // nothing between: `from`
                                           BlinkCase{4, 1, {4}}));

TEST(BlinkDefaults, TwoToFive) {
  BlinkingCtrl b;
  EXPECT_EQ(b.from, 2);
  EXPECT_EQ(b.to, 5);
}

constexpr const char* kLamps = R"(
  {"name": "Lamp", "components": [
    {"type": "MeshRenderer", "enabled": false, "materials": ["LampLit", "Glass", "Glass"]},
    {"type": "SetMaterial", "mats": ["LampLit", "LampOff"]}]},
  {"name": "Unlit", "active": false, "components": [
    {"type": "MeshRenderer", "materials": ["LampLit"]},
    {"type": "SetMaterial", "mats": ["LampLit", "LampOff"]}]},
  {"name": "Bare", "components": [
    {"type": "MeshRenderer"}, {"type": "SetMaterial", "mats": ["LampLit", "LampOff"]}]})";

std::vector<std::string> Names(const Renderer& r) {
  std::vector<std::string> out;
  for (const Material& m : r.materials) out.push_back(m.name);
  return out;
}

TEST_F(EffectsTest, SetLampsReplacesOnlyTheFirstMaterial) {
  Load(kLamps);
  auto& lamp = On<SetMaterial>("/Lamp");
  auto& rend = On<MeshRenderer>("/Lamp");
  EXPECT_TRUE(rend.enabled()) << "a lamp shows once it starts";
  using V = std::vector<std::string>;
  lamp.SetLamps(1);
  EXPECT_EQ(Names(rend), (V{"LampOff", "Glass", "Glass"}));
  EXPECT_EQ(rend.material().color, (Color{0.2f, 0.2f, 0.2f, 1}));
  lamp.SetLamps(1);
  EXPECT_EQ(Names(rend), (V{"LampOff", "Glass", "Glass"}));
  lamp.SetLamps(0);
  EXPECT_EQ(Names(rend), (V{"LampLit", "Glass", "Glass"}));
  // An id the lamp has no look for stops the call and leaves the lamp be.
  EXPECT_THROW(lamp.SetLamps(2), GameFault);
  EXPECT_THROW(lamp.SetLamps(-1), GameFault);
  EXPECT_EQ(Names(rend), (V{"LampLit", "Glass", "Glass"}));
}

TEST_F(EffectsTest, SetLampsReachesLampsThatHaveNotStartedAndBareRenderers) {
  Load(kLamps);
  // In a room the player has not reached: its object is off, and the
  // directors switch every lamp at once.
  On<SetMaterial>("/Unlit").SetLamps(1);
  EXPECT_EQ(On<MeshRenderer>("/Unlit").material().name, "LampOff");
  On<SetMaterial>("/Bare").SetLamps(1);
  EXPECT_EQ(Names(On<MeshRenderer>("/Bare")), (std::vector<std::string>{"LampOff"}));
}

TEST_F(EffectsTest, SetLampsByNameAsTheScenesCallIt) {
  Load(kLamps);
  auto& lamp = On<SetMaterial>("/Lamp");
  const OpInfo* op = lamp.type().FindOp("SetLamps");
  ASSERT_NE(op, nullptr);
  const Value args[] = {Value(1)};
  op->call(lamp, args);
  EXPECT_EQ(On<MeshRenderer>("/Lamp").material().name, "LampOff");
}

}  // namespace
}  // namespace zarn::testing
