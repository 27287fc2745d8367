// The base scene's screen-wobble filter, as the story switches it: the
// object GameManager.dr names is an effect below the island rig's camera,
// off until the story activates it, and then in the camera's image.
#include <algorithm>

#include "../GameFixture.h"
#include "effects/CustomImageEffect.h"
#include "platform/render/Camera.h"

namespace zarn::testing {
namespace {

class WobbleFilterTest : public GameFixture {};

TEST_F(WobbleFilterTest, TheGameManagersFilterJoinsTheRigCameraWhenActivated) {
  ObjectRef dr = game().dr;
  ASSERT_TRUE(dr) << "GameManager.dr names no object";
  auto* filter = dr->GetComponent<CustomImageEffect>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->_material.name, "ScreenWobble");
  EXPECT_FALSE(dr->activeSelf()) << "the corridor switches it on, not the start";

  ASSERT_TRUE(dr->parent());
  auto* camera = dr->parent()->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr) << "the filter sits right below the rig's camera";
  auto has = [&] {
    const auto fx = ImageEffect::Of(*camera);
    return std::find(fx.begin(), fx.end(), filter) != fx.end();
  };
  EXPECT_FALSE(has());
  dr->SetActive(true);
  EXPECT_TRUE(has());
  dr->SetActive(false);
  EXPECT_FALSE(has());
}

}  // namespace
}  // namespace zarn::testing
