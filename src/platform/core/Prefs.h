#pragma once
// The preference store: integers by key, kept in one file under the user's
// data directory and rewritten atomically on every change.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zarn {

class Prefs {
 public:
  // Reads `file`; a missing file is an empty store, a corrupt or unreadable
  // one starts empty with one warning.
  explicit Prefs(std::filesystem::path file);

  void SetInt(std::string_view key, int value);
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  // The directory the game keeps its data in: `override` when given, else
  // $XDG_DATA_HOME/zarn, else ~/.local/share/zarn.
  [[nodiscard]] static std::filesystem::path DataDir(const std::filesystem::path& override);

 private:
  void Write() const;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
};

// The game's view of the store, on the current engine.
namespace PlayerPrefs {
void SetInt(std::string_view key, int value);
[[nodiscard]] int GetInt(std::string_view key, int fallback = 0);
[[nodiscard]] bool HasKey(std::string_view key);
void DeleteAll();
}  // namespace PlayerPrefs

}  // namespace zarn
