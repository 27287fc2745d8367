#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace zarn {
namespace {

// A move along a slider or scroll bar changes its value in the control's own
// direction; a move across it is left for the selection.
struct MoveCase {
  UIDirection direction;
  MoveDirection move;
  float sliderAfter;     // from 0.5 on a 0..1 slider (steps of 0.1)
  float scrollbarAfter;  // from 0.5 on a scroll bar with 5 steps (steps of 0.25)
  bool used;
};

TEST(ValueNavigationTest, MovesAlongTheControlStepItsValue) {
  const MoveCase cases[] = {
      {UIDirection::LeftToRight, MoveDirection::Right, 0.6f, 0.75f, true},
      {UIDirection::LeftToRight, MoveDirection::Left, 0.4f, 0.25f, true},
      {UIDirection::RightToLeft, MoveDirection::Right, 0.4f, 0.25f, true},
      {UIDirection::BottomToTop, MoveDirection::Up, 0.6f, 0.75f, true},
      {UIDirection::TopToBottom, MoveDirection::Up, 0.4f, 0.25f, true},
      {UIDirection::LeftToRight, MoveDirection::Up, 0.5f, 0.5f, false},
      {UIDirection::BottomToTop, MoveDirection::Left, 0.5f, 0.5f, false},
  };
  Engine engine(testing::BareConfig("value-nav"));
  SceneObject& o = engine.CreateObject("controls");
  auto& slider = o.AddComponent<Slider>();
  auto& bar = engine.CreateObject("bar").AddComponent<Scrollbar>();
  bar.numberOfSteps = 5;
  for (const MoveCase& c : cases) {
    slider.direction = c.direction;
    slider.SetValue(0.5f);
    AxisEventData e;
    e.moveDir = c.move;
    slider.OnMove(e);
    EXPECT_NEAR(slider.value, c.sliderAfter, 1e-5);
    EXPECT_EQ(e.used, c.used);

    bar.direction = c.direction;
    bar.SetValue(0.5f);
    AxisEventData b;
    b.moveDir = c.move;
    bar.OnMove(b);
    EXPECT_NEAR(bar.value, c.scrollbarAfter, 1e-5);
  }
}

}  // namespace
}  // namespace zarn
