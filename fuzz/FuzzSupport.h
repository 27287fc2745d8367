#pragma once
// What the fuzz targets share: a scratch folder in memory for the readers
// that only take a path, and a quiet log, so that a million rejected inputs
// do not print a million lines.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace zarn::fuzz {

// A folder of this process only, made once; /dev/shm when there is one, so
// that writing an input for a reader costs no disk.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    auto d = base / ("zarn-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void WriteBytes(const std::filesystem::path& p, std::string_view bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet() {
  static const bool once = [] {
    log::SetQuiet(true);
    log::SetLevel(LogLevel::Off);
    return true;
  }();
  (void)once;
}

// The scratch folder goes with the process, also when libFuzzer ends it.
struct ScratchCleanup {
  ~ScratchCleanup() {
    std::error_code ec;
    std::filesystem::remove_all(ScratchDir(), ec);
  }
};

}  // namespace zarn::fuzz
