// The settings service: read once and checked at start; game code gets
// store addresses and ad identifiers without reading any file.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "menus/MenuTools.h"
#include "platform/ads/AdService.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Settings.h"

namespace zarn {
namespace {

TEST(ContentSettingsTest, StoreAddressesComeFromTheSettingsReadOnceAtStart) {
  auto config = testing::BareConfig("settings-once");
  testing::WriteFile(config.contentDir / "settings.json",
                     R"({"store": {"fullGame": "https://example.org/zarn", "second": ""}})");
  Engine engine(config);
  // Changing the file after the start changes nothing: it was read once.
  testing::WriteFile(config.contentDir / "settings.json", R"({"store": {"fullGame": 3}})");
  EXPECT_EQ(menu::StoreAddress("fullGame"), "https://example.org/zarn");
  EXPECT_EQ(menu::StoreAddress("second"), "");
  EXPECT_EQ(menu::StoreAddress("missing"), "");
  EXPECT_EQ(&Settings::Of(engine), engine.service<Settings>());
}

TEST(ContentSettingsTest, ShippedSettingsGiveTheAdIdentifiersAndTheStore) {
  EngineConfig config = testing::BareConfig("settings-shipped");
  config.contentDir = ZARN_CONTENT_DIR;
  Engine engine(config);
  auto* ads = engine.service<ads::AdService>();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads::IsAppId(ads->settings().appID)) << ads->settings().appID;
  EXPECT_TRUE(menu::StoreAddress("fullGame").starts_with("https://"));
}

TEST(ContentSettingsTest, WithoutAFileThereAreNoAddresses) {
  Engine engine(testing::BareConfig("settings-none"));
  EXPECT_EQ(menu::StoreAddress("fullGame"), "");
  EXPECT_TRUE(Settings::Of(engine).section("ads").is_null());
}

}  // namespace
}  // namespace zarn
