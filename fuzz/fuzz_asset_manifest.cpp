// The asset manifest and the sections read from it: the clips, the
// animation clips and controllers. Any file is accepted or one ContentError.
#include "FuzzSupport.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarn::fuzz::Quiet();
  static const auto file = zarn::fuzz::ScratchDir() / "assets.json";
  zarn::fuzz::WriteBytes(file, zarn::fuzz::AsText(data, size));
  try {
    zarn::AssetStore store;
    store.LoadManifest(file.string());
    zarn::AnimationLibrary animations;
    animations.Load(store.section("animations"));
  } catch (const zarn::ContentError&) {
  }
  return 0;
}
