#pragma once
// Small engines for tests: no base scene file, a temporary data directory,
// optional content written on the fly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Core.h"

namespace zarn::testing {

inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("zarn-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// A content directory with the given scene files ({"Base", "{...}"}, ...).
inline std::filesystem::path MakeContent(
    const std::string& name, std::initializer_list<std::pair<std::string, std::string>> scenes,
    const std::string& build = "") {
  auto dir = TempDir(name);
  std::string list;
  for (const auto& [n, body] : scenes) {
    WriteFile(dir / "scenes" / (n + ".json"), body);
    list += (list.empty() ? "\"" : ", \"") + n + "\"";
  }
  WriteFile(dir / "scenes" / "build.json",
            "{\"scenes\": [" + (build.empty() ? list : build) + "]}");
  return dir;
}

inline EngineConfig BareConfig(const std::string& name) {
  EngineConfig c;
  c.contentDir = TempDir(name + "-content");
  c.dataDir = TempDir(name + "-data");
  c.loadBaseScene = false;
  return c;
}

inline void StepSeconds(Engine& e, double seconds, int fps = 60) { e.RunFor(seconds, fps); }

}  // namespace zarn::testing
