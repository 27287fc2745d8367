// The navigation mesh cache folder shared by every run on the machine: a
// mesh built by one run serves the next whatever its data directory, and a
// file that is not exactly what this build wrote for that geometry is built
// again and replaced, never installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "../core/Fixtures.h"
#include "platform/core/Core.h"
#include "platform/core/Hash.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

EngineConfig SharedCacheConfig(const std::string& name, const fs::path& cache) {
  EngineConfig c = testing::BareConfig(name);
  c.navCacheDir = cache;
  return c;
}

// A floor with a wall across it: a path from one side to the other must
// go round the wall, which only a whole, sound mesh gives.
void Level(Engine& engine) {
  auto box = [&](const char* name, Vec3 pos, Vec3 size) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(pos);
    o.AddComponent<BoxCollider>().size = size;
  };
  box("Floor", {0, -0.5f, 0}, {30, 1, 30});
  box("Wall", {0, 1, 0}, {1, 2, 12});
}

bool PathRoundTheWall() {
  std::vector<Vec3> corners;
  return NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, &corners) && corners.size() >= 3 &&
         glm::length(corners.back() - Vec3(8, 0, 0)) < 0.3f;
}

fs::path FileOf(const fs::path& dir, std::uint64_t hash) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
  return dir / name;
}

Bytes Read(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& f, const Bytes& b) {
  std::ofstream(f, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The file's layout: magic, version, key, payload size (24 bytes), the
// payload (the mesh's origin, tile width, tile counts, then each tile's x,
// y, size and Detour data), and the payload's checksum in the last 8.
constexpr std::size_t kPayload = 24;
constexpr std::size_t kFirstTile = kPayload + 28;  // its x, y, size
constexpr std::size_t kFirstTileData = kFirstTile + 12;

// After a change inside the payload: the checksum made right again, so only
// the reading of the mesh itself can catch what is wrong.
void Reseal(Bytes& b) {
  const std::uint64_t sum = fnv::Add(fnv::kOffset64, b.data() + kPayload, b.size() - kPayload - 8);
  std::memcpy(b.data() + b.size() - 8, &sum, 8);
}

TEST(NavMeshCacheTest, AMeshBuiltByOneRunServesAnotherWithItsOwnDataDirectory) {
  const fs::path cache = testing::TempDir("navcache-shared");
  std::uint64_t hash = 0;
  {
    Engine first(SharedCacheConfig("navcache-first", cache));
    Level(first);
    NavMesh::Bake();
    EXPECT_FALSE(NavMesh::lastBuild().cached);
    hash = NavMesh::lastBuild().geometryHash;
    EXPECT_FALSE(fs::exists(first.config().dataDir / "navcache"));
  }
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(cache)) files.push_back(f.path());
  EXPECT_EQ(files, std::vector<fs::path>{FileOf(cache, hash)}) << "no temporary file left";

  Engine second(SharedCacheConfig("navcache-second", cache));
  Level(second);
  NavMesh::Bake();
  EXPECT_TRUE(NavMesh::lastBuild().cached);
  EXPECT_TRUE(PathRoundTheWall());
}

TEST(NavMeshCacheTest, AFileThatIsNotThisMeshIsBuiltAgainAndReplaced) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"cut short", [](Bytes& b) { b.resize(b.size() - 100); }},
      {"a byte of a tile changed", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }},
      {"one byte too many", [](Bytes& b) { b.push_back(0); }},
      {"written for another mesh", [](Bytes& b) { b[8] ^= 1; }},
      {"an older format",
       [](Bytes& b) {
         const std::uint32_t magic = 0x5a4e4156;
         std::memcpy(b.data(), &magic, 4);
       }},
      {"another version of the build", [](Bytes& b) { b[4] += 1; }},
      {"the payload's size overstated", [](Bytes& b) { b[kPayload - 8] += 1; }},
      {"a tile that is not Detour's",
       [](Bytes& b) {
         b[kFirstTileData] ^= 0xff;
         Reseal(b);
       }},
      {"a tile outside the grid",
       [](Bytes& b) {
         const int x = 1 << 20;
         std::memcpy(b.data() + kFirstTile, &x, 4);
         Reseal(b);
       }},
      {"no tiles across",
       [](Bytes& b) {
         const int none = 0;
         std::memcpy(b.data() + kPayload + 16, &none, 4);
         Reseal(b);
       }},
  };
  const fs::path cache = testing::TempDir("navcache-spoilt");
  Engine engine(SharedCacheConfig("navcache-spoilt", cache));
  Level(engine);
  NavMesh::Bake();
  const fs::path file = FileOf(cache, NavMesh::lastBuild().geometryHash);
  const Bytes good = Read(file);
  ASSERT_GT(good.size(), kFirstTileData + 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes spoilt = good;
    c.spoil(spoilt);
    Write(file, spoilt);
    NavMesh::ClearMemoryCache();
    NavMesh::Bake();
    EXPECT_FALSE(NavMesh::lastBuild().cached);
    EXPECT_TRUE(PathRoundTheWall());
    EXPECT_EQ(Read(file), good) << "the file is written again";
    NavMesh::ClearMemoryCache();
    NavMesh::Bake();
    EXPECT_TRUE(NavMesh::lastBuild().cached);
    EXPECT_TRUE(PathRoundTheWall());
  }
}

}  // namespace
}  // namespace zarn
