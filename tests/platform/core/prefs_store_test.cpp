// The preference store under the faults a player's machine produces: killed
// writers, corrupt and truncated files, things that are not files, planted
// links, a second instance on the same data directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "Fixtures.h"

namespace zarn {
namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Opens the store with stderr captured: its values and the warnings it gave.
struct Opened {
  std::unique_ptr<Prefs> prefs;
  int warnings = 0;
  std::string log;
};
Opened Open(const std::filesystem::path& file) {
  ::testing::internal::CaptureStderr();
  Opened o;
  o.prefs = std::make_unique<Prefs>(file);
  o.log = ::testing::internal::GetCapturedStderr();
  o.warnings = Count(o.log, "warning");
  return o;
}

TEST(PrefsStoreTest, CorruptTruncatedOrOversizedStoresGiveTheDefaultsWithOneWarning) {
  auto dir = testing::TempDir("prefs-corrupt");
  const auto file = dir / "prefs.json";
  const std::string oversized = "{\"lang\": 1" + std::string(Prefs::kMaxBytes, ' ') + "}";
  for (const std::string& text :
       {std::string("{not json"), std::string(""), std::string("{\"lang\": 1, \"sav"),
        std::string("[1,2]"), std::string("\"text\""), std::string("{\"lang\": 1e309}"),
        std::string(100000, '['), std::string("\0\0\0\0", 4), oversized}) {
    SCOPED_TRACE(text.substr(0, 40));
    testing::WriteFile(file, text);
    Opened o = Open(file);
    EXPECT_FALSE(o.prefs->HasKey("lang"));
    EXPECT_EQ(o.warnings, 1) << o.log;
    EXPECT_NE(o.log.find("starting from the defaults"), std::string::npos) << o.log;
    // The bad file is kept aside for a person to look at, not read again.
    EXPECT_EQ(Slurp(dir / "prefs.json.corrupt"), text);
    o.prefs.reset();
    o = Open(file);
    EXPECT_EQ(o.warnings, 0) << "the next start is clean: " << o.log;
    o.prefs->SetInt("lang", 0);
    o.prefs.reset();
    EXPECT_EQ(Prefs(file).GetInt("lang", 7), 0) << "and the store is written again";
  }
}

TEST(PrefsStoreTest, AValueThatIsNotAnIntTakesItsDefaultAndKeepsTheRest) {
  auto dir = testing::TempDir("prefs-values");
  testing::WriteFile(dir / "prefs.json",
                     R"({"lang": 4294967297, "music": 1.5, "name": "x", "low": -2147483649,)"
                     R"( "save1": 1, "min": -2147483648})");
  Opened o = Open(dir / "prefs.json");
  EXPECT_EQ(o.warnings, 1) << o.log;
  EXPECT_NE(o.log.find("\"lang\", \"music\", \"name\", \"low\""), std::string::npos) << o.log;
  EXPECT_FALSE(o.prefs->HasKey("lang")) << "4294967297 is not read as 1";
  EXPECT_EQ(o.prefs->GetInt("lang", 5), 5);
  EXPECT_FALSE(o.prefs->HasKey("music"));
  EXPECT_EQ(o.prefs->GetInt("save1"), 1);
  EXPECT_EQ(o.prefs->GetInt("min"), -2147483647 - 1);
}

TEST(PrefsStoreTest, WhatIsNotARegularFileIsNeverReadAndIsReplacedAtTheNextChange) {
  auto dir = testing::TempDir("prefs-special");
  const auto file = dir / "prefs.json";
  const auto victim = dir / "victim.txt";
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& victim);
  } cases[] = {
      {"fifo", [](const auto& f, const auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"link", [](const auto& f, const auto& v) { std::filesystem::create_symlink(v, f); }},
      {"dangling link",
       [](const auto& f, const auto& v) {
         std::filesystem::create_symlink(v.string() + ".none", f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    testing::WriteFile(victim, R"({"lang": 1})");
    c.make(file, victim);
    // A pipe used to block the start for ever; a link was followed.
    Opened o = Open(file);
    EXPECT_FALSE(o.prefs->HasKey("lang"));
    EXPECT_EQ(o.warnings, 1) << o.log;
    EXPECT_NE(o.log.find("regular file"), std::string::npos) << o.log;
    o.prefs->SetInt("lang", 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(Slurp(victim), R"({"lang": 1})") << "nothing is written through the link";
    o.prefs.reset();
    EXPECT_EQ(Prefs(file).GetInt("lang", 7), 0);
  }
  // A directory cannot be replaced: the defaults, and writes warn.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  Opened o = Open(file);
  EXPECT_EQ(o.warnings, 1) << o.log;
  EXPECT_FALSE(o.prefs->HasKey("lang"));
}

TEST(PrefsStoreTest, ALinkPlantedUnderTheOldTemporaryNameIsNotWrittenThrough) {
  auto dir = testing::TempDir("prefs-planted");
  const auto victim = dir / "victim.txt";
  testing::WriteFile(victim, "keep me");
  Prefs p(dir / "prefs.json");
  std::filesystem::create_symlink(victim, dir / "prefs.json.tmp");
  p.SetInt("lang", 1);
  EXPECT_EQ(Slurp(victim), "keep me");
  EXPECT_EQ(Prefs(dir / "prefs.json").GetInt("lang"), 1);
}

TEST(PrefsStoreTest, ASecondInstanceOnTheStoreSaysSoOnceAndBothStayWhole) {
  auto dir = testing::TempDir("prefs-shared");
  const auto file = dir / "prefs.json";
  Opened first = Open(file);
  EXPECT_FALSE(first.prefs->shared());
  EXPECT_EQ(first.warnings, 0) << first.log;
  Opened second = Open(file);
  EXPECT_TRUE(second.prefs->shared());
  EXPECT_EQ(second.warnings, 1) << second.log;
  EXPECT_NE(second.log.find("in use by another zarn"), std::string::npos) << second.log;
  for (int i = 0; i < 10; ++i) {
    first.prefs->SetInt("a", i);
    second.prefs->SetInt("b", i);
  }
  first.prefs.reset();
  second.prefs.reset();
  Opened again = Open(file);
  EXPECT_FALSE(again.prefs->shared()) << "the lock went with its holder";
  EXPECT_EQ(again.warnings, 0) << again.log;
  EXPECT_EQ(again.prefs->GetInt("b", -1), 9) << "the last change wins";
}

TEST(PrefsStoreTest, TemporariesOfAKilledWriterAreRemovedByTheNextInstance) {
  auto dir = testing::TempDir("prefs-stale");
  testing::WriteFile(dir / "prefs.json.tmp-123-0", "{\"half");
  testing::WriteFile(dir / "prefs.json.tmp-456-7", "");
  testing::WriteFile(dir / "other.tmp-1-1", "not ours");
  Prefs p(dir / "prefs.json");
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp-123-0"));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp-456-7"));
  EXPECT_TRUE(std::filesystem::exists(dir / "other.tmp-1-1"));
}

// Where the kill tests keep their store: in memory when the machine has it.
// A process cannot die while its fsync waits for a disk, and a kill of a
// process is what these tests are about (a lost disk is not), so a disk
// only makes them slower. ZARN_PREFS_KILL_DISK=1 keeps them on disk.
// Removed with the test, passed or failed.
struct KillDir {
  explicit KillDir(const std::string& name) : path(testing::TempDir(name)) {
    std::error_code ec;
    if (std::getenv("ZARN_PREFS_KILL_DISK") || !std::filesystem::is_directory("/dev/shm", ec) ||
        ::access("/dev/shm", W_OK) != 0)
      return;
    std::filesystem::remove_all(path);
    path = std::filesystem::path("/dev/shm") /
           ("zarn-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
  }
  ~KillDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

constexpr int kKeys = 20;

void Seed(const std::filesystem::path& file) {
  Json j = Json::object();
  for (int k = 0; k < kKeys; ++k) j["key" + std::to_string(k)] = k;
  testing::WriteFile(file, j.dump());
}

// A writer process: opens the store and bumps `key` for ever, writing one
// byte to `done` after each of its first two writes. `alone` drops every
// other key first: its store is much shorter than the others'. A writer
// still running when the test ends (a failed assertion) is killed then.
class Writer {
 public:
  Writer(const std::filesystem::path& file, const char* key, bool alone = false) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      Prefs p(file);
      if (alone) p.DeleteAll();
      const char one = 1;
      const int first = p.GetInt(key, 0) + 1;
      for (int n = first;; ++n) {
        p.SetInt(key, n);
        if (n < first + 2) (void)!::write(fds[1], &one, 1);
      }
    }
    ::close(fds[1]);
    done_ = fds[0];
  }
  ~Writer() {
    if (pid_ > 0) (void)Kill();
    if (done_ >= 0) ::close(done_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }
  [[nodiscard]] bool WaitForWrite() const {
    char one = 0;
    return ::read(done_, &one, 1) == 1;
  }
  // True when the writer died of the kill, not of something else.
  bool Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int done_ = -1;
};

// The file itself, not through the store (which would hide a bad file
// behind its defaults): whole, with every seeded key, or with `key` alone
// when that is allowed.
::testing::AssertionResult Whole(const std::filesystem::path& file, Json& j,
                                 const char* aloneKey = nullptr) {
  const std::string text = Slurp(file);
  try {
    j = ParseContentText(text, file);
  } catch (const ContentError& e) {
    return ::testing::AssertionFailure() << e.what() << "\n" << text;
  }
  if (!j.is_object()) return ::testing::AssertionFailure() << text;
  if (aloneKey && j.size() == 1 && j.contains(aloneKey)) return ::testing::AssertionSuccess();
  for (int k = 0; k < kKeys; ++k)
    if (j.value("key" + std::to_string(k), -1) != k) return ::testing::AssertionFailure() << text;
  return ::testing::AssertionSuccess();
}

int Temporaries(const std::filesystem::path& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

// A writer process is killed at random moments, hundreds of times; after
// each kill the store must hold the old or the new value, whole. Each writer
// says when its first write is done: that value must survive, and the kill
// lands at a random moment of the writes after it.
TEST(PrefsStoreTest, AWriterKilledAtRandomMomentsNeverLeavesABrokenStore) {
  const KillDir tmp("prefs-kill");
  const auto& dir = tmp.path;
  const auto file = dir / "prefs.json";
  Seed(file);
  using Clock = std::chrono::steady_clock;
  std::mt19937 rng(21);
  // ZARN_PREFS_KILLS=N for a long run by hand (docs/RELIABILITY.md).
  const char* env = std::getenv("ZARN_PREFS_KILLS");
  const int kills = env && std::atoi(env) > 0 ? std::atoi(env) : 200;
  // How long one write takes on this machine and build, from the first
  // writer's first two writes: kills spread over two of them.
  Clock::duration write{};
  int last = 0, writes = 0, midWrite = 0;
  for (int round = 0; round < kills; ++round) {
    Writer w(file, "n");
    ASSERT_TRUE(w.started());
    ASSERT_TRUE(w.WaitForWrite());
    if (round == 0) {
      const auto first = Clock::now();
      ASSERT_TRUE(w.WaitForWrite());
      write = std::clamp<Clock::duration>(Clock::now() - first, std::chrono::microseconds(50),
                                          std::chrono::milliseconds(20));
    }
    std::uniform_int_distribution<long> delay(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(write).count());
    ::usleep(static_cast<useconds_t>(delay(rng)));
    ASSERT_TRUE(w.Kill()) << "the writer died of something else";
    Json j;
    ASSERT_TRUE(Whole(file, j)) << "round " << round;
    ASSERT_EQ(j.size(), kKeys + 1u);
    const int n = j.value("n", -1);
    ASSERT_GT(n, last) << "round " << round << ": a write reported done was lost";
    writes += n - last;
    last = n;
    midWrite += Temporaries(dir);
  }
  // What the killed writers left behind is cleared by the next instance.
  { Prefs next(file); }
  EXPECT_EQ(Temporaries(dir), 0);
  // For docs/RELIABILITY.md: writes done, kills that caught a writer
  // between creating its temporary file and renaming it.
  RecordProperty("kills", kills);
  RecordProperty("writes", writes);
  RecordProperty("killed_with_a_temporary_file", midWrite);
  RecordProperty(
      "write_us",
      static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(write).count()));
}

// The store two writers leave: a's (every seeded key), b's (b alone), or, when
// a opened the store only after b had emptied it, a's value with or without
// b's beside it.
::testing::AssertionResult WholeForTwo(const std::filesystem::path& file, Json& j) {
  j = Json();
  auto whole = Whole(file, j, "b");
  if (whole || !j.is_object() || !j.contains("a")) return whole;
  for (const auto& [key, value] : j.items())
    if (key != "a" && key != "b") return whole;
  return ::testing::AssertionSuccess();
}

// Two instances on one data directory, writing at once and then killed:
// they used to share one temporary file, and a short store written over a
// long one left the long one's tail behind it. The store is read while they
// write, so a bad store between two renames is seen too.
TEST(PrefsStoreTest, TwoWritersAtOnceNeverLeaveABrokenStore) {
  const KillDir tmp("prefs-kill-two");
  const auto file = tmp.path / "prefs.json";
  std::mt19937 rng(22);
  std::uniform_int_distribution<int> reads(1, 40);
  for (int round = 0; round < 30; ++round) {
    Seed(file);
    Writer a(file, "a");
    Writer b(file, "b", true);
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_TRUE(a.WaitForWrite());
    ASSERT_TRUE(b.WaitForWrite());
    Json j;
    for (int r = reads(rng); r > 0; --r) ASSERT_TRUE(WholeForTwo(file, j)) << "round " << round;
    ASSERT_TRUE(a.Kill() && b.Kill()) << "a writer died of something else";
    ASSERT_TRUE(WholeForTwo(file, j)) << "round " << round;
    ASSERT_TRUE(j.contains("a") || j.contains("b")) << j.dump();
  }
}

}  // namespace
}  // namespace zarn
