#pragma once
// FNV-1a: a small hash that is the same on every machine and in every build,
// for keys that outlive the run (cache file names) or must repeat exactly
// (the seed of a generated placeholder sound). Not for hash tables.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarn::fnv {

inline constexpr std::uint32_t kOffset32 = 2166136261u;
inline constexpr std::uint32_t kPrime32 = 16777619u;
inline constexpr std::uint64_t kOffset64 = 14695981039346656037ull;
inline constexpr std::uint64_t kPrime64 = 1099511628211ull;

// Folds `n` bytes into `h`; start from kOffset32 or kOffset64, and chain
// calls to hash several pieces as one.
template <class H>
[[nodiscard]] inline H Add(H h, const void* p, std::size_t n) {
  static_assert(sizeof(H) == 4 || sizeof(H) == 8);
  constexpr H prime = sizeof(H) == 4 ? H(kPrime32) : H(kPrime64);
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * prime;
  return h;
}

[[nodiscard]] inline std::uint32_t Hash32(std::string_view s) {
  return Add(kOffset32, s.data(), s.size());
}

}  // namespace zarn::fnv
