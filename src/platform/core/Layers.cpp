/*
 * Maps between layer names and the bit numbers 0 to 31 through one table of 32 strings. The table
 * starts with the built-in names, and Load writes the content file's names over them by number.
 * Lookups read the same table, so a name resolves differently before and after Load.
 */
#include "platform/core/Layers.h"

#include <array>
#include <optional>

#include "platform/core/ContentFile.h"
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

// "3" names layer 3; "03", "3abc", "+3" or " 3" are mistakes, not layer 3.
int LayerNumber(const std::string& key) {
  const std::optional<int> n = ParseWholeNumber<int>(key);
  // Converting the number back to text rejects other spellings: "03" parses to 3, but "3" is not
  // "03", so the result is -1.
  if (!n || *n < 0 || *n > 31 || std::to_string(*n) != key) return -1;
  return *n;
}

}  // namespace

void Load(const std::filesystem::path& file) {
  if (!ContentFileExists(file)) return;
  const Json j = ReadContentFile(file);
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object())
    throw ContentError(file.string() + ": expected {\"layers\": {\"NUMBER\": \"name\", ...}}");
  // Names are stored as they are read, so when a later entry throws, the earlier ones have already
  // been replaced.
  for (const auto& [k, v] : j["layers"].items()) {
    const int idx = LayerNumber(k);
    if (idx < 0 || !v.is_string())
      throw ContentError(file.string() + ": layer \"" + k +
                         "\": expected a number 0 to 31 with a name");
    Names()[static_cast<std::size_t>(idx)] = v.get<std::string>();
  }
}

// Searches from layer 0 up, so a name given to two layers yields the lower one. The empty check
// matters because unnamed slots hold empty strings and would otherwise match.
int NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

// Returns a reference into the table, so a later Load changes the text it shows; a number outside
// 0 to 31 yields an empty string.
const std::string& LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : none;
}

// With the built-in names, "Default" and "Water" give bits 0 and 4, a mask of 17.
std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

}  // namespace zarn::Layers
