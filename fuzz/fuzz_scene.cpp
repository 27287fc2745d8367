// The scene loader with its parts. The input is a scene file, then any
// number of parts, each after a line "===": part N is the file
// scenes/P/N.json, included as "P/N". Whatever the bytes, the scene is
// loaded whole and unloaded again, or rejected with one ContentError; the
// game's components the scene names are made, enabled and destroyed.
//
// One engine serves the whole run: making one (the asset manifest, the
// layers, the services with the physics world) costs a hundred times more
// than loading most scenes. Each input goes through a scene system of its
// own on that engine, so nothing it reads is remembered by the next (the
// parts of every input have the same names). Whatever an input leaves in
// the engine that a fresh one would not have (objects its components made
// outside the scene, a scene they asked for, faults the engine remembers)
// gets the next input a fresh engine, so that an input behaves the same
// when it is run alone.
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

// Faults the engine keeps (one record each, so each is logged once) before
// the engine is replaced; they are the one thing that grows with the inputs.
constexpr int kFaultsPerEngine = 4096;

struct Harness {
  EngineConfig config;
  std::unique_ptr<Engine> engine;
  std::size_t parts = 0;  // part files written by the last input

  // A content folder of the real assets, input and layers, with a build
  // list of the one fuzzed scene; the parts are written into it per input.
  Harness() {
    const auto d = fuzz::ScratchDir() / "content";
    const std::filesystem::path real = ZARN_CONTENT_DIR;
    std::filesystem::create_directories(d / "scenes");
    for (const char* f : {"assets.json", "assets", "input.json", "layers.json", "settings.json"})
      if (std::filesystem::exists(real / f)) std::filesystem::create_symlink(real / f, d / f);
    fuzz::WriteBytes(d / "scenes" / "build.json", R"({"scenes": ["Base", "Fuzz"]})");
    fuzz::WriteBytes(d / "scenes" / "Base.json", R"({"objects": []})");
    config.contentDir = d;
    config.dataDir = fuzz::ScratchDir() / "data";
    config.language = "en";
    config.loadBaseScene = false;
    std::filesystem::create_directories(config.dataDir);
  }

  // A fresh engine holds its one empty scene and no objects; the engines
  // made after one was dropped are the same.
  [[nodiscard]] bool Clean() const {
    return engine->liveObjectCount() == 0 && engine->scenes().loaded().size() == 1 &&
           engine->scenes().active()->name() == "Untitled" && !engine->scenes().IsLoading("Base") &&
           !engine->scenes().IsLoading("Fuzz") && !engine->quitRequested() &&
           engine->faultCount() < kFaultsPerEngine;
  }

  void WriteParts(const std::vector<std::string_view>& in) {
    const auto dir = config.contentDir / "scenes" / "P";
    // Only what the last input wrote and this one does not is removed:
    // most inputs have the same number of parts as the one before.
    for (std::size_t i = in.size(); i < parts + 1; ++i)
      std::filesystem::remove(dir / (std::to_string(i) + ".json"));
    for (std::size_t i = 1; i < in.size(); ++i)
      fuzz::WriteBytes(dir / (std::to_string(i) + ".json"), in[i]);
    parts = in.size() - 1;
  }

  void Run(std::string_view input) {
    const auto in = SplitParts(input);
    WriteParts(in);
    if (!engine) engine = std::make_unique<Engine>(config);
    SceneSystem scenes(*engine);
    try {
      const Json doc = ParseContentText(in[0], "Fuzz.json");
      scenes.LoadFromJson("Fuzz", doc, "Fuzz.json");
    } catch (const ContentError&) {
    }
    // Also after a load that failed once the scene had joined: its objects
    // must not outlive the scene system that holds it.
    scenes.UnloadNow("Fuzz");
    // What the end of a frame does with the components just gone: their
    // slots in the update lists and their starts that never ran are
    // dropped, the physics world forgets the scene.
    engine->Step(0);
    if (!Clean()) engine.reset();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static Harness harness;
  harness.Run(fuzz::AsText(data, size));
  return 0;
}
