#pragma once
// The deployment's settings, content/settings.json, read once when an engine
// starts. Game code asks for what it needs by name and never sees the file:
//
//   {"store": {"fullGame": "https://...", "second": ""},
//    "ads": {...}}                    the ad service's section (AdService.h)
//
// A missing file gives empty settings; a malformed one stops the start with
// one message naming the file and field.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Value.h"

namespace zarn {

class Settings : public EngineService {
 public:
  // Reads and checks `file`. Throws ContentError.
  [[nodiscard]] static std::unique_ptr<Settings> Read(const std::filesystem::path& file);
  // The settings of `engine`, read from its content directory on first use.
  static Settings& Of(Engine& engine);

  // A store address ("fullGame", "second"): http or https, or empty when the
  // entry is missing or left empty.
  [[nodiscard]] std::string StoreAddress(std::string_view key) const;
  // A section other platform services read for themselves ("ads"); null
  // when absent.
  [[nodiscard]] const Json& section(std::string_view name) const;
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  Settings(Json doc, std::filesystem::path file) : doc_(std::move(doc)), file_(std::move(file)) {}
  Json doc_;
  std::filesystem::path file_;
};

}  // namespace zarn
