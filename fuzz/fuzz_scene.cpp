// The scene loader with its parts. The input is a scene file, then any
// number of parts, each after a line "===": part N is the file
// scenes/P/N.json, included as "P/N". Whatever the bytes, the scene is
// loaded whole and unloaded again, or rejected with one ContentError; the
// game's components the scene names are made, enabled and destroyed.
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace {

using namespace zarn;

std::vector<std::string_view> SplitParts(std::string_view in) {
  std::vector<std::string_view> out;
  constexpr std::string_view kSep = "\n===\n";
  for (;;) {
    const auto at = in.find(kSep);
    out.push_back(in.substr(0, at));
    if (at == std::string_view::npos) return out;
    in.remove_prefix(at + kSep.size());
  }
}

// A content folder of the real assets, input and layers, with a build list
// of the one fuzzed scene; the parts are written into it for each input.
const std::filesystem::path& ContentDir() {
  static const std::filesystem::path dir = [] {
    const auto d = fuzz::ScratchDir() / "content";
    const std::filesystem::path real = ZARN_CONTENT_DIR;
    std::filesystem::create_directories(d / "scenes");
    for (const char* f : {"assets.json", "assets", "input.json", "layers.json", "settings.json"})
      if (std::filesystem::exists(real / f)) std::filesystem::create_symlink(real / f, d / f);
    fuzz::WriteBytes(d / "scenes" / "build.json", R"({"scenes": ["Base", "Fuzz"]})");
    fuzz::WriteBytes(d / "scenes" / "Base.json", R"({"objects": []})");
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const fuzz::ScratchCleanup cleanup;
  const auto parts = SplitParts(fuzz::AsText(data, size));
  const auto partDir = ContentDir() / "scenes" / "P";
  std::filesystem::remove_all(partDir);
  for (std::size_t i = 1; i < parts.size(); ++i)
    fuzz::WriteBytes(partDir / (std::to_string(i) + ".json"), parts[i]);

  // The scene system keeps every part it has read, and the next input's
  // parts have the same names: an input with parts gets a fresh engine.
  // One without reuses the last, which is most of the speed.
  static std::unique_ptr<Engine> engine;
  EngineConfig config;
  config.contentDir = ContentDir();
  config.dataDir = fuzz::ScratchDir() / "data";
  config.language = "en";
  config.loadBaseScene = false;
  static const bool made = [&] {
    std::filesystem::create_directories(config.dataDir);
    return true;
  }();
  (void)made;
  if (!engine || parts.size() > 1) {
    engine.reset();
    engine = std::make_unique<Engine>(config);
  }
  try {
    const Json doc = ParseContentText(parts[0], "Fuzz.json");
    engine->scenes().LoadFromJson("Fuzz", doc, "Fuzz.json");
    engine->scenes().UnloadNow("Fuzz");
  } catch (const ContentError&) {
  }
  return 0;
}
