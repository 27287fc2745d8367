// The input bindings: any file is a set of bindings or one ContentError.
#include "FuzzSupport.h"
#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"
#include "platform/input/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarn::fuzz::Quiet();
  try {
    const zarn::Json doc = zarn::ParseContentText(zarn::fuzz::AsText(data, size), "input.json");
    const zarn::InputBindings b = zarn::InputBindings::Parse(doc, "input.json");
    for (const auto& in : b.inputs()) (void)b.IndexOf(in.name);
  } catch (const zarn::ContentError&) {
  }
  return 0;
}
