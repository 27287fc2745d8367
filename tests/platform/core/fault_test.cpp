/*
 * Checks that a component whose update throws does not stop the frame. One component fails in each
 * update while another only counts its own; the engine must count every fault, log the repeated
 * message once and keep calling both.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zarn {
namespace {

class Faulty : public Component {
 public:
  std::vector<int> list;
  int updates = 0;
  void OnUpdate() override {
    // Counted before the throw, so the total shows that the callback is still called after
    // failing.
    ++updates;
    (void)at(list, 5, "list");
  }
};
ZARN_REGISTER(Faulty);

class Steady : public Component {
 public:
  int updates = 0;
  ObjectRef missing;
  void OnUpdate() override { ++updates; }
  // The reference is never set, so using it must throw a GameFault.
  void UseMissing() { missing->SetActive(false); }
};
ZARN_REGISTER(Steady);

TEST(FaultTest, AThrowingCallbackIsLoggedOnceAndTheFrameGoesOn) {
  Engine engine(testing::BareConfig("fault"));
  Transcript::Capture transcript;
  auto& bad = engine.CreateObject("bad").AddComponent<Faulty>();
  auto& good = engine.CreateObject("good").AddComponent<Steady>();
  testing::StepSeconds(engine, 0.5);
  // Half a second at 60 steps a second.
  EXPECT_EQ(good.updates, 30);
  EXPECT_EQ(bad.updates, 30) << "each frame's call is its own operation";
  EXPECT_EQ(engine.faultCount(), 30);
  int lines = 0;
  for (const auto& l : transcript.lines())
    if (l.find("fault in /bad:Faulty OnUpdate: index 5 is outside list of 0 entries") !=
        std::string::npos)
      ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(FaultTest, MissingReferenceThrowsAGameFault) {
  Engine engine(testing::BareConfig("fault2"));
  auto& s = engine.CreateObject("s").AddComponent<Steady>();
  EXPECT_THROW(s.UseMissing(), GameFault);
}

}  // namespace
}  // namespace zarn
