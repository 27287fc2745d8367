/*
 * Proves that scene JSON can be rewritten into one canonical text layout without changing what a
 * game loads from it. A messy sample is compared byte for byte with the expected text, and as JSON
 * values once dropped defaults are put back. The game's own scenes go a step further: an engine
 * loads them before and after formatting, and the saved objects are compared. Formatting rewrites
 * a file in place, so those tests work in temporary folders, while the committed files are opened
 * in check mode.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Fixtures.h"
#include "TestPaths.h"
#include "platform/core/ContentDir.h"
#include "platform/core/ContentFile.h"
#include "platform/core/SceneFormat.h"
#include "platform/core/SceneLoader.h"

namespace zarn {
namespace {

class FmtHolder : public Component {
 public:
  int count = 0;
  std::string label;
  std::vector<Vec3> points;
  std::vector<int> indices;
  std::vector<std::string> texts;
  ObjectRef target;
  // The expected text lists fields in this order, after "type" and "enabled": count before label,
  // although kMessy has label first, and points before indices, although the alphabet would put
  // them the other way round. Reordering these calls goes with changing kCanonical.
  static void describe(Describe<FmtHolder>& d) {
    d.field("count", &FmtHolder::count)
        .field("label", &FmtHolder::label)
        .field("points", &FmtHolder::points)
        .field("indices", &FmtHolder::indices)
        .field("texts", &FmtHolder::texts)
        .field("target", &FmtHolder::target);
  }
};
ZARN_REGISTER(FmtHolder);

std::string ReadText(const std::filesystem::path& p) {
  // Binary mode keeps line endings as they are on disk, so comparisons are of the exact bytes. A
  // file that cannot be opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The same data whatever the key order and layout: what the loader sees.
bool Same(const Json& a, const Json& b) {
  // This comes before the type check because the JSON library stores 1 and 1.0 as different number
  // types, and here they count as equal.
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    // The sizes are already equal, so finding each key of a in b is enough to prove that b has no
    // extra key.
    for (const auto& [k, v] : a.items())
      if (!b.contains(k) || !Same(v, b[k])) return false;
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// The header keys the formatter leaves out, put back.
Json WithDefaults(Json j) {
  // A lambda cannot refer to itself by name, so the caller hands it in as self for the descent
  // into children.
  auto fill = [](Json& o, auto& self) -> void {
    if (!o.is_object() || !o.contains("name")) return;
    // Just these keys of an object are restored. Keys inside a component are left alone, so a
    // component field lost in formatting still shows up as a difference.
    const std::pair<const char*, Json> defaults[] = {{"tag", "Untagged"},
                                                     {"layer", 0},
                                                     {"active", true},
                                                     {"position", {0, 0, 0}},
                                                     {"rotation", {0, 0, 0}},
                                                     {"scale", {1, 1, 1}},
                                                     {"components", Json::array()},
                                                     {"children", Json::array()}};
    for (const auto& [k, v] : defaults)
      if (!o.contains(k)) o[k] = v;
    for (Json& c : o["children"]) self(c, self);
  };
  for (const char* list : {"objects", "templates"})
    if (j.is_object() && j.contains(list))
      for (Json& o : j[list]) fill(o, fill);
  return j;
}

// Mixes what the formatter has to put right: top-level lists and keys out of order, defaults
// spelled out on Floor, an empty component list on Child, and number lists too long for one line.
const char* kMessy = R"({"templates": [{"name": "Alien", "tag": "Alien"}],
  "objects": [
    {"components": [{"size": [100, 1, 100], "type": "BoxCollider"}], "name": "Floor",
     "position": [0, -0.5, 0], "layer": 0, "active": true, "scale": [1, 1, 1], "rotation": [0, 0, 0]},
    {"name": "GM", "tag": "GM", "rotation": [0, 90, 0], "children": [
       {"name": "Child", "position": [1, 2, 3], "components": []},
       {"name": "Mesh", "tag": "Terrain", "components": [{"type": "FmtHolder",
         "points": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10], [20, 1.5, 0], [20, 1.5, 10], [30, 2.25, 0]],
         "indices": [0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4, 4, 5, 6, 0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4, 4, 5, 6]}]}],
     "components": [
       {"label": "short", "type": "FmtHolder", "count": 3, "target": "/GM/Child"},
       {"texts": ["The first line of a text table, long enough to need its own line",
                  "and a second one"], "type": "FmtHolder", "enabled": false, "count": 1}]}],
  "include": ["Island/ground"]})";

// The layout a person reads: header on one line, one component per line,
// children under their parent, long number lists wrapped, defaults gone.
const char* kCanonical = R"({
  "include": ["Island/ground"],
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
      "components": [
        {"type": "BoxCollider", "size": [100, 1, 100]}
      ]},
    {"name": "GM", "tag": "GM", "rotation": [0, 90, 0],
      "components": [
        {"type": "FmtHolder", "count": 3, "label": "short", "target": "/GM/Child"},
        {"type": "FmtHolder", "enabled": false, "count": 1,
          "texts": [
            "The first line of a text table, long enough to need its own line",
            "and a second one"
          ]}
      ],
      "children": [
        {"name": "Child", "position": [1, 2, 3]},
        {"name": "Mesh", "tag": "Terrain",
          "components": [
            {"type": "FmtHolder",
              "points": [
                [0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10], [20, 1.5, 0], [20, 1.5, 10],
                [30, 2.25, 0]
              ],
              "indices": [
                0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4, 4, 5, 6, 0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4, 4,
                5, 6
              ]}
          ]}
      ]}
  ],
  "templates": [
    {"name": "Alien", "tag": "Alien"}
  ]
}
)";

// The wrapped lists in kCanonical break by width, not by a count of entries. The first line of
// indices is 16 spaces and 28 numbers, 99 columns, and one more number would make it 102. The
// first line of points stops at 92, since the next triple would take it to 106.
TEST(SceneFormatTest, CanonicalLayout) {
  const std::string text = FormatSceneText(Json::parse(kMessy));
  EXPECT_EQ(text, kCanonical);
  EXPECT_EQ(FormatSceneText(Json::parse(text)), text) << "formatting twice changes nothing";
  EXPECT_TRUE(Same(WithDefaults(Json::parse(text)), WithDefaults(Json::parse(kMessy))));
  EXPECT_EQ(FormatSceneText(Json::parse(R"({"scenes": ["Base", "MainMenu"]})")),
            "{\n  \"scenes\": [\"Base\", \"MainMenu\"]\n}\n")
      << "the build list has the same form";
}

// Only the loader's own defaults go: a layer that merely wraps to 0 as an int
// stays, so that loading still refuses it instead of reading layer 0.
TEST(SceneFormatTest, ALayerThatOnlyWrapsToTheDefaultIsKept) {
  // 4294967296 is 2^32, which becomes 0 when cut to 32 bits. 18446744073709551616 is 2^64, one
  // more than a 64-bit unsigned integer holds, so it is parsed as a floating-point number. 0.0
  // equals 0 but is not stored as an integer, and it has to stay as well.
  for (const char* layer : {"4294967296", "18446744073709551616", "0.0"}) {
    const std::string doc = std::string(R"({"objects": [{"name": "A", "layer": )") + layer + "}]}";
    const std::string text = FormatSceneText(Json::parse(doc));
    EXPECT_NE(text.find("\"layer\""), std::string::npos) << layer << ":\n" << text;
  }
  EXPECT_EQ(FormatSceneText(Json::parse(R"({"objects": [{"name": "A", "layer": 0}]})")),
            "{\n  \"objects\": [\n    {\"name\": \"A\"}\n  ]\n}\n");
}

// --check changes nothing; a file that cannot be used is named with the reason.
TEST(SceneFormatTest, CheckLeavesFilesAloneAndBadFilesAreNamed) {
  const auto dir = testing::TempDir("fmt-files");
  const auto messy = dir / "Messy.json";
  testing::WriteFile(messy, kMessy);
  // The result says whether the file was already in the layout, not whether the call succeeded;
  // failures are thrown as ContentError.
  EXPECT_FALSE(FormatSceneFile(messy, true));
  EXPECT_EQ(ReadText(messy), kMessy) << "a check writes nothing";
  EXPECT_FALSE(FormatSceneFile(messy, false)) << "it was not in the layout";
  EXPECT_EQ(ReadText(messy), kCanonical);
  EXPECT_TRUE(FormatSceneFile(messy, true));
  EXPECT_FALSE(std::filesystem::exists(dir / "Messy.json.fmt-tmp"));

  const auto broken = dir / "Broken.json";
  testing::WriteFile(broken, "{\"objects\": [\n  {\"name\": }\n]}");
  try {
    FormatSceneFile(broken, false);
    // ADD_FAILURE lets the test run on to the checks after the catch, where FAIL would return at
    // once.
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.json: line 2, column"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(ReadText(broken), "{\"objects\": [\n  {\"name\": }\n]}") << "left as it was";
  EXPECT_THROW(FormatSceneFile(dir / "Missing.json", true), ContentError);
}

// A scene's live objects written out, references as paths, to compare loads.
class PathRefs : public SaveContext {
 public:
  // Two engines hold different objects for the same scene, so object identity could not be
  // compared. An empty reference becomes null.
  [[nodiscard]] Json Ref(ObjectRef o) const override { return o ? Json(o->path()) : Json(nullptr); }
};

// Gives one line of JSON per root object, scene after scene, from a new engine that lives just for
// this call. A scene that is not there after loading replaces the whole result with "rejected" and
// its name, which the caller searches for.
std::string Snapshot(const EngineConfig& config, const std::vector<std::string>& scenes) {
  Engine engine(config);
  std::string out;
  for (const std::string& name : scenes) {
    if (!engine.scenes().IsLoaded(name)) engine.scenes().LoadNow(name);
    Scene* s = engine.scenes().Get(name);
    if (!s) return "rejected " + name;
    for (const ObjectRef& r : s->GetRootGameObjects())
      out += SceneLoader::Save(*r, PathRefs()).dump() + "\n";
    // One content scene at a time keeps each navigation build small.
    if (s != engine.scenes().active()) engine.scenes().UnloadNow(name);
  }
  return out;
}

std::vector<std::filesystem::path> SceneFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no defined order; sorting makes the order of loading the same from one
  // machine to the next.
  std::sort(files.begin(), files.end());
  return files;
}

// The game's own scenes load to the same objects, component values and
// references before and after formatting, and formatting is idempotent.
TEST(SceneFormatTest, FormattingKeepsTheLoadedScenes) {
  const std::filesystem::path original = ZARN_CONTENT_DIR;
  const auto copy = testing::TempDir("fmt-content");
  std::filesystem::copy(original, copy, std::filesystem::copy_options::recursive);
  std::vector<std::string> scenes;
  for (const auto& f : SceneFiles(copy / "scenes")) {
    const std::string before = ReadText(f);
    FormatSceneFile(f, false);
    const std::string after = ReadText(f);
    EXPECT_TRUE(FormatSceneFile(f, true)) << f << ": formatting twice changes it";
    EXPECT_TRUE(
        Same(WithDefaults(ParseContentText(after, f)), WithDefaults(ParseContentText(before, f))))
        << f << ": formatting changed the data";
    const auto rel = std::filesystem::relative(f, copy / "scenes");
    // Files directly in the scenes folder are loaded by name, apart from build. Island.json would
    // give "Island", while Island/ground.json has the parent path "Island" and is skipped, as a
    // part is loaded through the scene that includes it.
    if (rel.parent_path().empty() && rel.stem() != "build") scenes.push_back(rel.stem().string());
  }
  EngineConfig c;
  c.dataDir = testing::TempDir("fmt-data");
  c.contentDir = original;
  const std::string before = Snapshot(c, scenes);
  c.contentDir = copy;
  const std::string after = Snapshot(c, scenes);
  EXPECT_FALSE(before.empty());
  // Without this check, a scene rejected in both runs would give two equal texts and pass.
  EXPECT_EQ(before.find("rejected"), std::string::npos) << before.substr(0, 200);
  // EXPECT_EQ would print both dumps in full on a mismatch.
  EXPECT_TRUE(before == after) << "a formatted scene loads differently";
}

// Committed scene files stay in the canonical layout, so that reviews show
// only what changed.
TEST(SceneFormatTest, CommittedScenesAreCanonical) {
  std::vector<std::filesystem::path> files =
      SceneFiles(std::filesystem::path(ZARN_CONTENT_DIR) / "scenes");
  for (const auto& e : std::filesystem::recursive_directory_iterator(ZARN_TEST_DIR)) {
    const auto& p = e.path();
    // A fixture counts when it lies directly in a scenes folder whose own parent is named content
    // or ends in .content, such as demo.content/scenes/A.json.
    if (!e.is_regular_file() || p.extension() != ".json" || p.parent_path().filename() != "scenes")
      continue;
    const std::string owner = p.parent_path().parent_path().filename().string();
    if (owner == "content" || owner.ends_with(".content")) files.push_back(p);
  }
  // Guards against a wrong folder, where an empty list would let the loop below pass without
  // checking a file.
  ASSERT_GT(files.size(), 6u);
  const auto root = std::filesystem::path(ZARN_TEST_DIR).parent_path();
  for (const auto& f : files) {
    const std::string name = std::filesystem::relative(f, root).string();
    EXPECT_TRUE(FormatSceneFile(f, true))
        << name << " is not in the canonical scene layout: run zarn fmt " << name;
  }
}

}  // namespace
}  // namespace zarn
