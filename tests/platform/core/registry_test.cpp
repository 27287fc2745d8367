// Component names are unique: a second class under a name already taken
// stops the start instead of silently replacing the first.
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zarn {
namespace {

class RegistryProbe : public Component {};
ZARN_REGISTER(RegistryProbe);

TEST(RegistryTest, TwoTypesUnderOneNameStopTheStart) {
  const TypeInfo& info = TypeOf<RegistryProbe>();
  EXPECT_NO_THROW(Registry::Add(info)) << "the same type again is harmless";
  TypeInfo impostor = info;  // another class that would claim the name
  try {
    Registry::Add(impostor);
    FAIL() << "the second type overwrote the first";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("two component types are registered as \"RegistryProbe\""),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Registry::Find("RegistryProbe"), &info);
}

}  // namespace
}  // namespace zarn
