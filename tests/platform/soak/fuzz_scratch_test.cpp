// The fuzzers' scratch folders in /dev/shm: a run that was killed cannot
// remove its own, so the next run removes those that are the fuzzers',
// this user's, and held by no live run.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../fuzz/FuzzSupport.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

// A pid that no process has: a child that has exited and been reaped.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(FuzzScratchTest, AFolderGoesWhenItsRunHasEndedAndNoRunHoldsIt) {
  const fs::path base =
      fs::temp_directory_path() / ("zarn-scratch-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  const std::string dead = std::to_string(DeadPid());
  const std::string live = std::to_string(::getppid());
  auto folder = [&](const std::string& name, bool lockFile) {
    fs::create_directories(base / name / "content");
    std::ofstream(base / name / "content" / "x.json") << "{}";
    if (lockFile) std::ofstream(base / name / ".lock");
  };

  struct Case {
    std::string name;
    bool lockFile;
    bool held;  // a live run holds the lock
    bool removed;
  };
  const Case cases[] = {
      {"zarn-fuzz-" + dead, false, false, true},    // a run from before the lock
      {"zarn-fuzz-" + dead, true, false, true},     // killed: the lock went with it
      {"zarn-fuzz-" + live, true, true, false},     // running
      {"zarn-fuzz-" + live, false, false, false},   // starting, or an old run: its pid lives
      {"zarn-fuzz-" + live, true, false, false},    // started a moment ago, not locked yet
      {"zarn-fuzz-x" + dead, false, false, false},  // not a fuzzer's name
      {"zarn-fuzzer-" + dead, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.lockFile ? " with a lock file" : "") + (c.held ? ", held" : ""));
    folder(c.name, c.lockFile);
    int fd = -1;
    if (c.held) {
      fd = ::open((base / c.name / ".lock").c_str(), O_RDWR);
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    fuzz::Scratch::SweepAbandoned(base);
    EXPECT_EQ(!fs::exists(base / c.name), c.removed);
    if (fd >= 0) ::close(fd);
    fs::remove_all(base / c.name);
  }

  // A link by a fuzzer's name is not followed into what it points at.
  folder("target", false);
  fs::create_directory_symlink(base / "target", base / ("zarn-fuzz-" + dead));
  fuzz::Scratch::SweepAbandoned(base);
  EXPECT_TRUE(fs::exists(base / "target" / "content" / "x.json"));
  EXPECT_TRUE(fs::is_symlink(base / ("zarn-fuzz-" + dead)));

  // Once the lock of a run is free, a folder old enough goes although a
  // process now has its pid.
  folder("zarn-fuzz-" + live, true);
  fs::last_write_time(base / ("zarn-fuzz-" + live),
                      fs::file_time_type::clock::now() - std::chrono::minutes(5));
  fuzz::Scratch::SweepAbandoned(base);
  EXPECT_FALSE(fs::exists(base / ("zarn-fuzz-" + live)));
  fs::remove_all(base);
}

}  // namespace
}  // namespace zarn
