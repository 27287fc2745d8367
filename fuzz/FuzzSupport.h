#pragma once
// What the fuzz targets share: a scratch folder in memory for the readers
// that only take a path, and a quiet log, so that a million rejected inputs
// do not print a million lines.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace zarn::fuzz {

// A folder of this process only, made on first use, in /dev/shm when there
// is one so that writing an input for a reader costs no disk. It goes with
// the process when libFuzzer ends the run; a run that dies instead (a crash,
// a timeout, SIGKILL) cannot remove its own, so every run first removes the
// folders that such runs left. A live run holds a lock on `.lock` in its
// folder, which is how a folder of a dead run is told from one in use.
class Scratch {
 public:
  static constexpr std::string_view kPrefix = "zarn-fuzz-";

  static const Scratch& Get() {
    static const Scratch s;
    return s;
  }
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

  // The folders of earlier runs below `base` that are ours, not in use and
  // whose run has ended (or that are old enough to be past any start-up).
  static void SweepAbandoned(const std::filesystem::path& base) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(kPrefix, 0) != 0) continue;
      const std::string digits = name.substr(kPrefix.size());
      if (digits.empty() || digits.size() > 9 ||
          digits.find_first_not_of("0123456789") != std::string::npos)
        continue;
      struct stat st {};
      if (::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        continue;
      const pid_t pid = static_cast<pid_t>(std::stol(digits));
      if (pid == ::getpid()) continue;
      const bool ownerGone = ::kill(pid, 0) != 0 && errno == ESRCH;
      // A pid the system gave to another process since: the folder is old.
      const bool old =
          std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime) >
          std::chrono::minutes(1);
      const int fd = ::open((e.path() / ".lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) {
        // A run from before folders were locked: only its pid tells.
        if (ownerGone) std::filesystem::remove_all(e.path(), ec);
        continue;
      }
      const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
      if (!held && (ownerGone || old)) std::filesystem::remove_all(e.path(), ec);
      ::close(fd);
    }
  }

 private:
  Scratch() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    SweepAbandoned(base);
    dir_ = base / (std::string(kPrefix) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    lock_ = ::open((dir_ / ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_ >= 0) (void)::flock(lock_, LOCK_EX | LOCK_NB);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (lock_ >= 0) ::close(lock_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::filesystem::path dir_;
  int lock_ = -1;
};

inline const std::filesystem::path& ScratchDir() {
  return Scratch::Get().dir();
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

}  // namespace zarn::fuzz
