// The scenario reader: any text is a script or one Malformed naming its line.
#include "FuzzSupport.h"
#include "platform/scenario/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarn::fuzz::Quiet();
  try {
    (void)zarn::scenario::Script::Parse(std::string(zarn::fuzz::AsText(data, size)), "fuzz.zsc");
  } catch (const zarn::scenario::Malformed&) {
  }
  return 0;
}
