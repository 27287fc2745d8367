#pragma once
// A fingerprint of the whole game state: every loaded scene's objects in
// hierarchy order (name, active flag, transform) and every component's
// scene fields as the reflection saves them, plus the clocks. Two runs that
// agree on it every second have played the same game; it is what a demo
// replay checks against its recording.
#include <cstdint>
#include <string>

namespace zarn {

class Engine;

[[nodiscard]] std::uint64_t StateHash(Engine& engine);
[[nodiscard]] std::string HashText(std::uint64_t hash);

}  // namespace zarn
