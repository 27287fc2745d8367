#include "platform/core/Prefs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace zarn {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  try {
    auto j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (auto& [k, v] : j.items()) {
      if (!v.is_number_integer()) throw std::runtime_error("key \"" + k + "\" is not an integer");
      values_[k] = v.get<int>();
    }
  } catch (const std::exception& e) {
    values_.clear();
    log::Warn("preferences " + file_.string() + " unreadable (" + e.what() +
              "); starting with an empty store");
  }
}

void Prefs::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  Write();
}
int Prefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}
bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}
void Prefs::DeleteAll() {
  values_.clear();
  Write();
}

void Prefs::Write() const {
  if (file_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  const std::string text = j.dump(2) + "\n";
  // Write a temporary file, flush it to disk, then rename over the old one:
  // a crash mid-write leaves the previous store intact.
  const std::filesystem::path tmp = file_.string() + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    log::Warn("cannot write preferences " + tmp.string());
    return;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    log::Warn("cannot write preferences " + tmp.string());
    std::filesystem::remove(tmp, ec);
    return;
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) log::Warn("cannot replace preferences " + file_.string() + ": " + ec.message());
}

std::filesystem::path Prefs::DataDir(const std::filesystem::path& override) {
  if (!override.empty()) return override;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "zarn";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zarn";
  return std::filesystem::current_path() / ".zarn";
}

namespace PlayerPrefs {
void SetInt(std::string_view key, int value) { Engine::current().prefs().SetInt(key, value); }
int GetInt(std::string_view key, int fallback) {
  return Engine::current().prefs().GetInt(key, fallback);
}
bool HasKey(std::string_view key) { return Engine::current().prefs().HasKey(key); }
void DeleteAll() { Engine::current().prefs().DeleteAll(); }
}  // namespace PlayerPrefs

}  // namespace zarn
