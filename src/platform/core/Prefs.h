#pragma once
// The preference store: integers by key, kept in one file under the user's
// data directory and rewritten atomically on every change. Setting a key to
// the value it already has is no change and writes nothing.
//
// The engine's store writes in the background: a change is in memory at
// once and reaches the disk on a writer thread of the store's own, so the
// frame never waits for a disk (an fsync may take a second on a busy
// machine). Changes that come faster than the disk are written together,
// the latest state each time. Destroying the store (the engine's end, the
// game's exit) waits for the last change to be on disk; Flush() waits for
// it without ending. A store made by itself (tools, tests) writes each
// change before SetInt returns.
//
// What a reader of the store can rely on:
// - the file is always whole: every write goes to a fresh temporary file
//   (unique name, created exclusively, never through a link), is flushed to
//   disk and renamed over the store, so a crash or a kill leaves the old or
//   the new store, never a mix;
// - a corrupt, truncated or oversized store is set aside as
//   `prefs.json.corrupt` and the game starts from the defaults with one
//   warning; a key whose value is not an int falls back to its default;
// - a store that is not a regular file (a link, a pipe, a directory) is never
//   opened for reading: the defaults, one warning;
// - one instance holds `prefs.json.lock`; a second one on the same data
//   directory says so once and shares the store (the last change wins).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zarn {

// When a change reaches the disk: before SetInt returns, or on the store's
// writer thread.
enum class PrefsWrites { Now, InBackground };

class Prefs {
 public:
  // Largest store read or written; a real one is a few hundred bytes.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Reads `file`; a missing file is an empty store, a bad one starts empty
  // with one warning.
  explicit Prefs(std::filesystem::path file, PrefsWrites writes = PrefsWrites::Now);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  void SetInt(std::string_view key, int value);
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  // True when another instance held the store's lock at start.
  [[nodiscard]] bool shared() const { return shared_; }

  // Returns once every change made so far is on disk (or failed with its
  // warning). Immediate for a store that writes at once.
  void Flush();
  // Store files written so far (renamed into place).
  [[nodiscard]] int filesWritten() const;
  // Tests hold the writer thread to see what the caller does without it;
  // held, the background writes wait (Flush too), released they resume.
  void HoldWriterForTest(bool hold);

  // The directory the game keeps its data in: `override` when given, else
  // $XDG_DATA_HOME/zarn, else ~/.local/share/zarn.
  [[nodiscard]] static std::filesystem::path DataDir(const std::filesystem::path& override);
  // Where this machine keeps what can be made again (built navigation
  // meshes): $XDG_CACHE_HOME/zarn, else ~/.cache/zarn; empty without either.
  [[nodiscard]] static std::filesystem::path CacheDir();

 private:
  void Lock();
  void Read();
  void SetAside(const std::string& why);
  void RemoveStaleTemporaries() const;
  // Hands the current values to the disk, now or to the writer thread.
  void Write();
  // Writes `text` as the store; true once it is renamed into place.
  bool WriteFile(const std::string& text) const;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  int lockFd_ = -1;
  bool shared_ = false;
  const PrefsWrites writes_;
  int filesWritten_ = 0;  // by a store that writes at once
  struct Writer;          // the background writer thread and what it shares with the caller
  std::unique_ptr<Writer> writer_;
};

// The game's view of the store, on the current engine.
namespace PlayerPrefs {
void SetInt(std::string_view key, int value);
[[nodiscard]] int GetInt(std::string_view key, int fallback = 0);
[[nodiscard]] bool HasKey(std::string_view key);
void DeleteAll();
}  // namespace PlayerPrefs

}  // namespace zarn
