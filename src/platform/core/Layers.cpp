#include "platform/core/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"

namespace zarn::Layers {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file.string() + ": " + e.what());
  }
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object())
    throw ContentError(file.string() + ": expected {\"layers\": {\"NUMBER\": \"name\", ...}}");
  for (const auto& [k, v] : j["layers"].items()) {
    int idx = -1;
    try {
      idx = std::stoi(k);
    } catch (...) {
    }
    if (idx < 0 || idx > 31 || !v.is_string())
      throw ContentError(file.string() + ": layer \"" + k + "\": expected a number 0 to 31 with a name");
    Names()[static_cast<std::size_t>(idx)] = v.get<std::string>();
  }
}

int NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : none;
}

std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

}  // namespace zarn::Layers
