// Builds are costly and scenes load again and again: a build is kept by the
// hash of its geometry and settings, in memory for the run and as a file in
// a cache folder for the next runs. The folder may be shared by every run on
// the machine (the game's is), so a file is trusted only when it says it
// holds the mesh asked for, in this build's format, and its bytes are as
// they were written; anything else is built again and the file replaced.
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationImpl.h"

namespace zarn::nav_detail {

namespace {

constexpr std::uint32_t kMagic = 0x324e415a;  // "ZAN2"
// Bump when the build makes other meshes from the same geometry and
// settings (the file name is only the key of what a mesh is built from).
constexpr std::uint32_t kVersion = 1;
// magic, version, key, payload size; the payload's checksum follows it.
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 8;
constexpr std::uint64_t kMaxPayload = std::uint64_t{1} << 30;

void Put(std::vector<unsigned char>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  out.insert(out.end(), b, b + n);
}

std::vector<unsigned char> Payload(const Build& b) {
  std::vector<unsigned char> out;
  const auto count = static_cast<std::uint32_t>(b.tiles.size());
  Put(out, b.orig, sizeof b.orig);
  Put(out, &b.tileWidth, 4);
  Put(out, &b.tilesX, 4);
  Put(out, &b.tilesY, 4);
  Put(out, &count, 4);
  for (const auto& t : b.tiles) {
    const auto n = static_cast<std::uint32_t>(t.data.size());
    Put(out, &t.x, 4);
    Put(out, &t.y, 4);
    Put(out, &n, 4);
    Put(out, t.data.data(), n);
  }
  return out;
}

// Reads the payload back; false for anything a build of ours never holds.
bool Parse(const unsigned char* p, std::size_t size, Build& b) {
  std::size_t at = 0;
  auto get = [&](void* to, std::size_t n) {
    if (size - at < n) return false;
    std::memcpy(to, p + at, n);
    at += n;
    return true;
  };
  std::uint32_t count = 0;
  if (!get(b.orig, sizeof b.orig) || !get(&b.tileWidth, 4) || !get(&b.tilesX, 4) ||
      !get(&b.tilesY, 4) || !get(&count, 4))
    return false;
  if (!std::isfinite(b.tileWidth) || !(b.tileWidth > 0) || b.tilesX < 1 || b.tilesY < 1 ||
      static_cast<std::int64_t>(b.tilesX) * b.tilesY > kMaxTiles || count > kMaxTiles)
    return false;
  for (float o : b.orig)
    if (!std::isfinite(o)) return false;
  b.tiles.resize(count);
  for (auto& t : b.tiles) {
    std::uint32_t n = 0;
    if (!get(&t.x, 4) || !get(&t.y, 4) || !get(&n, 4) || size - at < n) return false;
    if (t.x < 0 || t.y < 0 || t.x >= b.tilesX || t.y >= b.tilesY) return false;
    dtMeshHeader header{};
    if (n < sizeof header) return false;
    std::memcpy(&header, p + at, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    t.data.assign(p + at, p + at + n);
    at += n;
  }
  return at == size;
}

// Every writer its own temporary name: runs that share the folder may write
// the same mesh at once, and the rename lets a reader see one whole file.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  static std::atomic<unsigned> serial{0};
  return file.string() + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
}

void WriteCache(const std::filesystem::path& file, std::uint64_t key, const Build& b) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::vector<unsigned char> payload = Payload(b);
  const std::uint64_t size = payload.size();
  const std::uint64_t sum = fnv::Add(fnv::kOffset64, payload.data(), payload.size());
  const std::filesystem::path tmp = TemporaryBeside(file);
  {
    std::ofstream out(tmp, std::ios::binary);
    if (!out) return;
    auto put = [&](const void* p, std::size_t n) {
      out.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
    };
    put(&kMagic, 4);
    put(&kVersion, 4);
    put(&key, 8);
    put(&size, 8);
    put(payload.data(), payload.size());
    put(&sum, 8);
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
}

enum class Read { Missing, Good, Bad };

Read ReadCache(const std::filesystem::path& file, std::uint64_t key, Build& b) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Read::Missing;
  unsigned char head[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return Read::Bad;
  std::uint32_t magic = 0, version = 0;
  std::uint64_t stored = 0, size = 0;
  std::memcpy(&magic, head, 4);
  std::memcpy(&version, head + 4, 4);
  std::memcpy(&stored, head + 8, 8);
  std::memcpy(&size, head + 16, 8);
  if (magic != kMagic || version != kVersion || stored != key || size > kMaxPayload)
    return Read::Bad;
  std::vector<unsigned char> payload(size);
  std::uint64_t sum = 0;
  if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(size)) ||
      !in.read(reinterpret_cast<char*>(&sum), 8) || in.peek() != std::ifstream::traits_type::eof())
    return Read::Bad;
  if (sum != fnv::Add(fnv::kOffset64, payload.data(), payload.size())) return Read::Bad;
  return Parse(payload.data(), payload.size(), b) ? Read::Good : Read::Bad;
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
  const std::filesystem::path file = FileOf(dir, hash);
  switch (ReadCache(file, hash, *b)) {
    case Read::Good:
      return b;
    case Read::Bad:
      log::Info("navigation mesh cache " + file.string() +
                " is not a mesh of this build: " + "building it again");
      return nullptr;
    case Read::Missing:
      return nullptr;
  }
  return nullptr;
}

void BuildCache::Keep(std::uint64_t hash, std::shared_ptr<const Build> build,
                      const std::filesystem::path& dir, bool fresh) {
  if (fresh && !dir.empty()) WriteCache(FileOf(dir, hash), hash, *build);
  memory_[hash] = std::move(build);
}

}  // namespace zarn::nav_detail
