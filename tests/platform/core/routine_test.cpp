#include <gtest/gtest.h>

#include <iterator>
#include <limits>

#include "Fixtures.h"

namespace zarn {
namespace {

struct Event {
  std::string what;
  int frame;
  double time;
};

// Runs small routines and records when each step happened.
class Timer : public Component {
 public:
  std::vector<Event>* events = nullptr;
  void Note(const std::string& what) {
    events->push_back({what, Time::frameCount(), Time::time()});
  }

  Routine After(std::string what, double sec) {
    co_await Wait(sec);
    Note(what);
  }
  Routine Chain() {
    Note("begin");
    co_await Wait(0);
    Note("next frame");
    co_await NextFrame();
    Note("frame after");
  }
  Routine Delay(float sec) {
    co_await Wait(sec);
    Note("delay");
  }
  Routine Every(double sec, std::vector<int>* frames) {
    for (;;) {
      co_await Wait(sec);
      frames->push_back(Time::frameCount());
    }
  }
  Routine Throws() {
    co_await Wait(0.1);
    throw GameFault("list index outside the scene's list");
  }
  static void describe(Describe<Timer>& d) { d.op("Delay", &Timer::Delay); }
};
ZARN_REGISTER(Timer);

class RoutineTest : public ::testing::Test {
 protected:
  Timer& Make(const std::string& name = "t") {
    SceneObject& o = engine.CreateObject(name);
    auto& t = o.AddComponent<Timer>();
    t.events = &events;
    return t;
  }
  std::vector<std::string> Whats() const {
    std::vector<std::string> w;
    for (const auto& e : events) w.push_back(e.what);
    return w;
  }
  Engine engine{testing::BareConfig("routine")};
  std::vector<Event> events;
};

TEST_F(RoutineTest, WaitsCountGameTimeToTheFrame) {
  Timer& t = Make();
  t.StartRoutine(t.After("3s", 3.0));
  t.StartRoutine(t.After("0.1s", 0.1));
  testing::StepSeconds(engine, 4);
  ASSERT_EQ(Whats(), (std::vector<std::string>{"0.1s", "3s"}));
  EXPECT_EQ(events[0].frame, 6);
  EXPECT_EQ(events[1].frame, 180);
  EXPECT_NEAR(events[1].time, 3.0, 1e-9);
}

TEST_F(RoutineTest, SameFrameExpiriesResumeInStartOrder) {
  Timer& a = Make("a");
  Timer& b = Make("b");
  // b's routine starts first but waits longer; both expire in frame 60.
  b.StartRoutine(b.After("b", 0.995));
  a.StartRoutine(a.After("a", 0.99));
  b.StartRoutine(b.After("b2", 1.0));
  testing::StepSeconds(engine, 1.0);
  ASSERT_EQ(Whats(), (std::vector<std::string>{"b", "a", "b2"}));
  EXPECT_EQ(events[0].frame, events[2].frame);
}

TEST_F(RoutineTest, ZeroWaitResumesNextFrameNeverInsideTheCaller) {
  Timer& t = Make();
  t.StartRoutine(t.Chain());
  EXPECT_EQ(Whats(), (std::vector<std::string>{"begin"}));
  engine.Step(1.0 / 60);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"begin", "next frame"}));
  engine.Step(1.0 / 60);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"begin", "next frame", "frame after"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsAndResumes) {
  Timer& t = Make();
  t.StartRoutine(t.After("1s", 1.0));
  testing::StepSeconds(engine, 0.5);
  Time::SetTimeScale(0);
  testing::StepSeconds(engine, 5);
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(Time::time(), 0.5, 1e-9);
  Time::SetTimeScale(1);
  testing::StepSeconds(engine, 0.49);
  EXPECT_TRUE(events.empty());
  testing::StepSeconds(engine, 0.02);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"1s"}));
}

TEST_F(RoutineTest, RoutinesSurviveDeactivationAndDieWithTheirComponent) {
  Timer& t = Make();
  ObjectRef obj = t.objectRef();
  t.StartRoutine(t.After("while inactive", 0.5));
  t.StartRoutine(t.After("after destroy", 2.0));
  obj->SetActive(false);
  testing::StepSeconds(engine, 1.0);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"while inactive"}));
  Destroy(obj);
  testing::StepSeconds(engine, 2.0);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"while inactive"}));
  EXPECT_EQ(engine.scheduler().liveCount(), 0u);
}

// An owner's routines end in any order and new ones join them; destroying
// the owner ends exactly those still waiting, and none of another owner's.
TEST_F(RoutineTest, DestroyingAnOwnerEndsExactlyItsWaitingRoutines) {
  Timer& a = Make("a");
  Timer& b = Make("b");
  const double waits[] = {0.3, 0.1, 0.5, 0.2, 3.0};
  for (std::size_t i = 0; i < std::size(waits); ++i)
    a.StartRoutine(a.After("a" + std::to_string(i + 1), waits[i]));
  b.StartRoutine(b.After("b", 2.5));
  testing::StepSeconds(engine, 0.4);  // the second, the fourth and the first end
  a.StartRoutine(a.After("a6", 0.05));
  a.StartRoutine(a.After("a7", 4.0));
  testing::StepSeconds(engine, 0.2);  // the new one and the third end
  EXPECT_EQ(Whats(), (std::vector<std::string>{"a2", "a4", "a1", "a6", "a3"}));
  EXPECT_EQ(engine.scheduler().liveCount(), 3u);  // a5, a7 and b
  Destroy(&a.gameObject());
  engine.Step(0.01);
  EXPECT_EQ(engine.scheduler().liveCount(), 1u);
  testing::StepSeconds(engine, 4.0);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"a2", "a4", "a1", "a6", "a3", "b"}));
  EXPECT_EQ(engine.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, StartedByNameWithOneNumber) {
  Timer& t = Make();
  StartRoutineByName(t, "Delay", 2);
  testing::StepSeconds(engine, 2.0);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"delay"}));
  StartRoutineByName(t, "NoSuchRoutine", 1);  // logged, nothing else
  testing::StepSeconds(engine, 1.0);
  EXPECT_EQ(events.size(), 1u);
}

// A wait is a time of any length: NaN is no time at all, one longer than the
// game can run never ends (and dies with its owner).
TEST_F(RoutineTest, WaitsOfAnyLength) {
  Timer& t = Make();
  t.StartRoutine(t.After("nan", std::numeric_limits<double>::quiet_NaN()));
  t.StartRoutine(t.After("huge", 1e30));
  t.StartRoutine(t.After("endless", std::numeric_limits<double>::infinity()));
  t.StartRoutine(t.After("soon", 0.5));
  testing::StepSeconds(engine, 1.0);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"nan", "soon"}));
  EXPECT_EQ(events.front().frame, 1) << "the first frame after it was started";
  EXPECT_EQ(engine.scheduler().liveCount(), 2u);
  Destroy(&t.gameObject());
  engine.Step(0.01);
  EXPECT_EQ(engine.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, LoopingWaitsKeepTheirBeatOverManyTurnsOfTheQueue) {
  // Waits that end between frames wake on the next one and start again
  // from there, so each loop has a beat of whole frames. Many loops over
  // 100 s, some longer than the queue reaches ahead, none lost or doubled.
  struct Beat {
    double sec;
    int frames;  // the beat at 60 frames a second
  };
  const Beat beats[] = {{0.31, 19}, {1.13, 68}, {0.999, 60}, {7.77, 467}, {33.31, 1999}};
  std::vector<std::vector<int>> woke(5 * std::size(beats));
  for (std::size_t i = 0; i < woke.size(); ++i) {
    Timer& t = Make("t" + std::to_string(i));
    t.StartRoutine(t.Every(beats[i % std::size(beats)].sec, &woke[i]));
  }
  constexpr int kFrames = 6000;
  for (int f = 0; f < kFrames; ++f) engine.Step(1.0 / 60);
  for (std::size_t i = 0; i < woke.size(); ++i) {
    const Beat& b = beats[i % std::size(beats)];
    SCOPED_TRACE(b.sec);
    ASSERT_EQ(woke[i].size(), static_cast<std::size_t>(kFrames / b.frames));
    for (std::size_t k = 0; k < woke[i].size(); ++k)
      EXPECT_EQ(woke[i][k], static_cast<int>(k + 1) * b.frames);
  }
}

TEST_F(RoutineTest, FaultInARoutineStopsOnlyThatRoutine) {
  Timer& t = Make();
  t.StartRoutine(t.Throws());
  t.StartRoutine(t.After("other", 0.2));
  testing::StepSeconds(engine, 0.5);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"other"}));
  EXPECT_EQ(engine.faultCount(), 1);
  EXPECT_EQ(engine.scheduler().liveCount(), 0u);
}

}  // namespace
}  // namespace zarn
