#pragma once
// Layer names (content/layers.json) and 32-bit layer masks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zarn::Layers {

// Reads the layer names; entries left out keep their built-in names.
void Load(const std::filesystem::path& file);
[[nodiscard]] int NameToLayer(std::string_view name);  // -1 if unknown
[[nodiscard]] const std::string& LayerToName(int layer);
// Mask of the named layers; unknown names are ignored.
[[nodiscard]] std::uint32_t GetMask(std::initializer_list<std::string_view> names);
inline constexpr std::uint32_t kDefaultMask = 1u;  // layer 0 only
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace zarn::Layers
