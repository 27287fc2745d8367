/*
 * Keeps the generators in one process-wide map; map nodes stay put, so a returned reference holds
 * until a new engine clears the table.
 */
#include "platform/core/Dice.h"

#include <map>

#include "platform/core/Engine.h"

namespace zarn {

namespace {
std::map<std::uint32_t, std::mt19937>& Table() {
  static std::map<std::uint32_t, std::mt19937> dice;
  return dice;
}
const bool g_reset = Engine::RegisterServiceFactory([](Engine&) { Table().clear(); });
}  // namespace

std::mt19937& Dice(std::uint32_t seed) {
  return Table().try_emplace(seed, seed).first->second;
}

}  // namespace zarn
