// Builds are costly and scenes load again and again: a build is kept by the
// hash of its geometry and settings, in memory for the run and as a file in
// the data directory's cache folder for the next runs.
#include <cstdio>
#include <fstream>

#include "platform/navigation/NavigationImpl.h"

namespace zarn::nav_detail {

namespace {
void WriteCache(const std::filesystem::path& file, const Build& b) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file.string() + ".tmp", std::ios::binary);
  if (!out) return;
  auto put = [&](const void* p, std::size_t n) { out.write(static_cast<const char*>(p), n); };
  const std::uint32_t magic = 0x5a4e4156, count = static_cast<std::uint32_t>(b.tiles.size());
  put(&magic, 4);
  put(b.orig, sizeof b.orig);
  put(&b.tileWidth, 4);
  put(&b.tilesX, 4);
  put(&b.tilesY, 4);
  put(&count, 4);
  for (const auto& t : b.tiles) {
    const std::uint32_t n = static_cast<std::uint32_t>(t.data.size());
    put(&t.x, 4);
    put(&t.y, 4);
    put(&n, 4);
    put(t.data.data(), n);
  }
  out.close();
  std::filesystem::rename(file.string() + ".tmp", file, ec);
}

bool ReadCache(const std::filesystem::path& file, Build& b) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  auto get = [&](void* p, std::size_t n) {
    return static_cast<bool>(in.read(static_cast<char*>(p), static_cast<std::streamsize>(n)));
  };
  std::uint32_t magic = 0, count = 0;
  if (!get(&magic, 4) || magic != 0x5a4e4156) return false;
  if (!get(b.orig, sizeof b.orig) || !get(&b.tileWidth, 4) || !get(&b.tilesX, 4) ||
      !get(&b.tilesY, 4) || !get(&count, 4))
    return false;
  b.tiles.resize(count);
  for (auto& t : b.tiles) {
    std::uint32_t n = 0;
    if (!get(&t.x, 4) || !get(&t.y, 4) || !get(&n, 4) || n > (1u << 28)) return false;
    t.data.resize(n);
    if (!get(t.data.data(), n)) return false;
  }
  return true;
}

std::filesystem::path FileOf(const std::filesystem::path& dir, std::uint64_t hash) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
  return dir / name;
}
}  // namespace

std::shared_ptr<const Build> BuildCache::Find(std::uint64_t hash,
                                              const std::filesystem::path& dir) const {
  if (auto it = memory_.find(hash); it != memory_.end()) return it->second;
  if (dir.empty()) return nullptr;
  auto b = std::make_shared<Build>();
  return ReadCache(FileOf(dir, hash), *b) ? b : nullptr;
}

void BuildCache::Keep(std::uint64_t hash, std::shared_ptr<const Build> build,
                      const std::filesystem::path& dir, bool fresh) {
  if (fresh && !dir.empty()) WriteCache(FileOf(dir, hash), *build);
  memory_[hash] = std::move(build);
}

}  // namespace zarn::nav_detail
