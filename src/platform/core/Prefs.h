#pragma once
// The preference store: integers by key, kept in one file under the user's
// data directory and rewritten atomically on every change.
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
#include <string>
#include <string_view>

namespace zarn {

class Prefs {
 public:
  // Largest store read or written; a real one is a few hundred bytes.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Reads `file`; a missing file is an empty store, a bad one starts empty
  // with one warning.
  explicit Prefs(std::filesystem::path file);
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

  // The directory the game keeps its data in: `override` when given, else
  // $XDG_DATA_HOME/zarn, else ~/.local/share/zarn.
  [[nodiscard]] static std::filesystem::path DataDir(const std::filesystem::path& override);

 private:
  void Lock();
  void Read();
  void SetAside(const std::string& why);
  void RemoveStaleTemporaries() const;
  void Write() const;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  int lockFd_ = -1;
  bool shared_ = false;
};

// The game's view of the store, on the current engine.
namespace PlayerPrefs {
void SetInt(std::string_view key, int value);
[[nodiscard]] int GetInt(std::string_view key, int fallback = 0);
[[nodiscard]] bool HasKey(std::string_view key);
void DeleteAll();
}  // namespace PlayerPrefs

}  // namespace zarn
