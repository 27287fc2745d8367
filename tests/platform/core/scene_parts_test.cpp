/*
 * Covers scenes split over several files: a document names its parts in "include", and the parts
 * have to join one scene or be rejected with a message that leads to the fault. The first test
 * takes the live path, from a load request through a frame step to lookups and unloading. The
 * second goes through What, which calls Document and LoadFromJson directly and turns the outcome
 * into a text. The content is written to disk first, since parts are found by file name.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zarn {
namespace {

class PartHolder : public Component {
 public:
  ObjectRef target;
  std::vector<ObjectRef> objects;
  static void describe(Describe<PartHolder>& d) {
    d.field("target", &PartHolder::target).field("objects", &PartHolder::objects);
  }
};
ZARN_REGISTER(PartHolder);

// Returns the message of the ContentError or "loaded", so a scene accepted by mistake fails the
// caller's text search and needs no check of its own.
std::string What(const std::filesystem::path& content, const std::string& scene) {
  EngineConfig c;
  c.contentDir = content;
  c.dataDir = testing::TempDir("parts-data");
  // Keeps the objects of a base scene out of the live object count checked below.
  c.loadBaseScene = false;
  Engine engine(c);
  std::string file;
  try {
    // Reading the document and loading it share one try block, so a fault in either is reported
    // the same way. Document also fills in file, the name that LoadFromJson gets for its messages.
    const Json& doc = engine.scenes().Document(scene, &file);
    engine.scenes().LoadFromJson(scene, doc, file);
  } catch (const ContentError& e) {
    EXPECT_EQ(engine.liveObjectCount(), 0u) << "nothing of a rejected scene is added";
    return e.what();
  }
  return "loaded";
}

// The island's way of growing: the scene file names its parts; objects,
// templates and references of every part join one scene.
TEST(ScenePartsTest, PartsJoinOneSceneAndReferencesReachAcross) {
  auto content =
      testing::MakeContent("parts", {{"Base", R"({"objects": [{"name": "GM", "tag": "GM"}]})"},
                                     {"Island", R"({"include": ["Island/ground", "Island/hotel"],
          "objects": [{"name": "SME", "tag": "SME",
            "components": [{"type": "PartHolder", "target": "/Hotel/Door0",
                            "objects": ["/Terrain", "template:Alien", "Base:/GM"]}]}]})"}});
  testing::WriteFile(content / "scenes" / "Island" / "ground.json",
                     R"({"objects": [{"name": "Terrain", "tag": "Terrain"}],
                         "templates": [{"name": "Alien", "tag": "Alien"}]})");
  // A part may include parts of its own, and a part included twice joins once.
  testing::WriteFile(content / "scenes" / "Island" / "hotel.json",
                     R"({"include": ["Island/ground", "Island/hotel/corridor"],
                         "objects": [{"name": "Hotel", "children": [{"name": "Door0"}]}]})");
  testing::WriteFile(content / "scenes" / "Island" / "hotel" / "corridor.json",
                     R"({"objects": [{"name": "Corridor", "components": [
                          {"type": "PartHolder", "target": "/SME"}]}]})");
  EngineConfig c;
  c.contentDir = content;
  c.dataDir = testing::TempDir("parts-data");
  // Unlike in What, the default of loading Base is kept here, because "Base:/GM" needs its target.
  Engine engine(c);
  SceneManager::LoadScene("Island");
  engine.Step(1.0 / 60);
  ASSERT_TRUE(SceneManager::IsLoaded("Island"));
  Scene* island = SceneManager::GetSceneByName("Island");
  std::vector<std::string> roots;
  for (const ObjectRef& r : island->GetRootGameObjects()) roots.push_back(r->name());
  // Island adds SME, then takes its includes in turn. Its ground part adds Terrain. Its hotel part
  // names ground again, which is skipped, and adds Hotel before its own include adds Corridor.
  EXPECT_EQ(roots, (std::vector<std::string>{"SME", "Terrain", "Hotel", "Corridor"}))
      << "the scene's own objects first, then each part's in include order, each part once";
  auto* sme = FindWithTag<PartHolder>("SME");
  ASSERT_NE(sme, nullptr);
  EXPECT_EQ(sme->target->name(), "Door0");
  ASSERT_EQ(sme->objects.size(), 3u);
  EXPECT_EQ(sme->objects[0]->tag(), "Terrain");
  EXPECT_EQ(sme->objects[1], island->FindTemplate("Alien")) << "templates of parts are the scene's";
  EXPECT_EQ(sme->objects[2], FindWithTag("GM"));
  EXPECT_EQ(FindByName("Corridor")->GetComponent<PartHolder>()->target->name(), "SME")
      << "a part refers back into the scene that includes it";

  SceneManager::UnloadSceneAsync("Island");
  // Unloading in the background is spread over frames, so a single step would not do.
  testing::StepSeconds(engine, 0.2);
  EXPECT_FALSE(FindByName("Terrain")) << "the parts leave with their scene";
}

// Every broken include names the file that holds it and what is wrong.
TEST(ScenePartsTest, BadIncludesNameTheIncludingFile) {
  // island is written as Island.json, and message may stand anywhere in the error text. When
  // a.json names the absent Island/b, the error has to point to a.json and not to Island.json. A
  // part met twice is allowed, but a chain that leads back to a file still being included is a
  // cycle, even when a.json names itself.
  struct Case {
    const char* island;
    const char* part;  // Island/a.json, or null
    const char* message;
  } cases[] = {
      {R"({"include": ["Island/missing"]})", nullptr, "Island.json: include \"Island/missing\": "},
      {R"({"include": ["Island/a"]})", R"({"include": ["Island/b"]})",
       "a.json: include \"Island/b\": "},
      {R"({"include": ["Island/a"]})", R"({"include": ["Island"]})",
       "a.json: include \"Island\" makes a cycle (Island -> Island/a -> Island)"},
      {R"({"include": ["Island/a"]})", R"({"include": ["Island/a"]})",
       "a.json: include \"Island/a\" makes a cycle"},
      {R"({"include": "Island/a"})", nullptr, "Island.json: \"include\" must be a list"},
      {R"({"include": ["../Base"]})", nullptr,
       "Island.json: include \"../Base\": expected a part name"},
      {R"({"include": ["/etc/passwd"]})", nullptr, "expected a part name below the scenes folder"},
      {R"({"include": ["Island/a"]})", R"({"objects": [{"name": "X", "colour": 1}]})",
       "a.json: object /X: unknown key \"colour\""},
      {R"({"include": ["Island/a"]})",
       R"({"objects": [{"name": "X", "components": [{"type": "PartHolder", "target": "/Nope"}]}]})",
       "a.json: object /X, component PartHolder, field target: dangling reference \"/Nope\""},
      {R"({"include": ["Island/a"]})", R"({"objcts": []})", "a.json: unknown key \"objcts\""},
  };
  for (const Case& k : cases) {
    auto content = testing::MakeContent("bad-parts", {{"Base", "{}"}, {"Island", k.island}});
    if (k.part) testing::WriteFile(content / "scenes" / "Island" / "a.json", k.part);
    const std::string what = What(content, "Island");
    EXPECT_NE(what.find(k.message), std::string::npos) << k.island << "\n -> " << what;
  }
}

}  // namespace
}  // namespace zarn
