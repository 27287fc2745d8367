/*
 * Follows scene files from JSON to live objects: fields and references, lookups, copies, additive
 * loads, unloading, restart and calls by name. Holder carries the values, and its describe decides
 * which of them scene files set and copies take over. The SceneTest cases share one pair of scenes
 * and get a new engine each, with Base already loaded. Load and unload requests take effect as the
 * engine steps, so the tests check the state before and after a Step. Bad documents go to an empty
 * engine, which has to stay empty.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zarn {
namespace {

// A component with one field of each kind scene files carry.
class Holder : public Component {
 public:
  int count = 0;
  // GM in kBase leaves this key out, so 1.5 after loading shows that an absent key does not reset
  // the member.
  float speed = 1.5f;
  bool flag = false;
  std::string label;
  Vec3 point{0, 0, 0};
  std::vector<bool> flags;
  std::vector<std::string> texts;
  std::vector<ObjectRef> objects;
  ObjectRef target;
  Ref<Holder> peer;
  int runtimeState = 0;  // not a scene field: fresh in every copy
  // Not listed in describe, so a copy starts at 0 and OnCreate takes it to 1. Had the original's 1
  // been carried over, the copy would show 2.
  int created = 0;

  void OnCreate() override { ++created; }
  void Bump(int by) { count += by; }
  // The names given here are the keys a scene file may use for this component, and a key such as
  // "cnt" is refused as an unknown field. Ops share the description but are looked up through
  // FindOp.
  static void describe(Describe<Holder>& d) {
    d.field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("flag", &Holder::flag)
        .field("label", &Holder::label)
        .field("point", &Holder::point)
        .field("flags", &Holder::flags)
        .field("texts", &Holder::texts)
        .field("objects", &Holder::objects)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .op("Bump", &Holder::Bump);
  }
};
ZARN_REGISTER(Holder);

// GM refers to /Other, which comes later in the list, so references cannot be resolved until the
// later objects exist. The raw string keeps the backslashes of \r\n, and it is the JSON parser
// that turns them into a line break.
const char* kBase = R"({
  "objects": [
    {"name": "GM", "tag": "GM", "components": [
      {"type": "Holder", "count": 3, "label": "hello\r\nworld", "flags": [true, false],
       "objects": ["/GM/Child", "/Other"], "target": "/Other", "peer": "/Other"}],
     "children": [{"name": "Child", "tag": "Item", "position": [1, 2, 3]}]},
    {"name": "Other", "tag": "Item", "layer": 8, "components": [{"type": "Holder"}]}
  ],
  "templates": [
    {"name": "Alien", "tag": "Alien", "components": [{"type": "Holder", "count": 7, "target": "template:Alien/Eye"}],
     "children": [{"name": "Eye"}]}
  ]
})";

const char* kIsland = R"({"objects": [
  {"name": "SME", "tag": "SME", "components": [{"type": "Holder", "target": "Base:/GM"}]}]})";

class SceneTest : public ::testing::Test {
 protected:
  SceneTest()
      : content(testing::MakeContent("scene", {{"Base", kBase}, {"Island", kIsland}})),
        engine(Config()) {}
  EngineConfig Config() {
    EngineConfig c;
    c.contentDir = content;
    c.dataDir = testing::TempDir("scene-data");
    return c;
  }
  // This has to stay above engine: members are initialised in the order of their declaration, and
  // Config() reads content while engine is being built.
  std::filesystem::path content;
  Engine engine;
};

TEST_F(SceneTest, LoadsFieldsAndReferences) {
  Holder* h = FindWithTag<Holder>("GM");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 1.5f) << "fields left out keep their defaults";
  EXPECT_EQ(h->label, "hello\r\nworld");
  EXPECT_EQ(h->flags, (std::vector<bool>{true, false}));
  ASSERT_EQ(h->objects.size(), 2u);
  EXPECT_EQ(h->objects[0]->name(), "Child");
  EXPECT_EQ(h->objects[0]->position(), Vec3(1, 2, 3));
  EXPECT_EQ(h->target->name(), "Other");
  // The file gives "/Other", the path of an object; the typed Ref ends up at that object's Holder.
  EXPECT_EQ(h->peer->gameObject().layer(), 8);
}

TEST_F(SceneTest, LookupsByTagNameChildrenAndParents) {
  auto items = FindAllWithTag("Item");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->name(), "Child") << "creation order";
  EXPECT_EQ(FindByName("Other")->tag(), "Item");
  ObjectRef gm = FindWithTag("GM");
  EXPECT_EQ(gm->GetChild(0)->name(), "Child");
  EXPECT_EQ(gm->Find("Child")->name(), "Child");
  EXPECT_FALSE(gm->Find("Nope"));
  // Child has no Holder of its own, so the search climbs to GM. The search downwards in the next
  // check begins with the object itself, so GM finds its own.
  EXPECT_EQ(gm->GetChild(0)->GetComponentInParent<Holder>(), gm->GetComponent<Holder>());
  EXPECT_EQ(gm->GetComponentInChildren<Holder>(), gm->GetComponent<Holder>());
  items[0]->SetActive(false);
  EXPECT_EQ(FindWithTag("Item")->name(), "Other") << "inactive objects are skipped";
  EXPECT_FALSE(FindWithTag("Alien")) << "templates are never found";
}

TEST_F(SceneTest, InstantiateCopiesSceneValuesWithFreshState) {
  ObjectRef tmpl = engine.scenes().active()->FindTemplate("Alien");
  ASSERT_TRUE(tmpl);
  ObjectRef a = Instantiate(tmpl, {5, 0, 5}, EulerDegrees({0, 90, 0}));
  Holder* h = a->GetComponent<Holder>();
  h->runtimeState = 42;
  h->count = 99;
  // Copying a and not the template tells the current count of 99 from the 7 in the file, while the
  // 42 in runtimeState must not come along.
  ObjectRef b = Instantiate(a, {0, 0, 0}, Quat(1, 0, 0, 0));
  Holder* hb = b->GetComponent<Holder>();
  EXPECT_EQ(hb->count, 99) << "a copy takes the original's current scene values";
  EXPECT_EQ(hb->runtimeState, 0);
  EXPECT_EQ(hb->created, 1);
  // The file says "template:Alien/Eye". Without remapping, b would still point at the Eye of the
  // template or of a.
  EXPECT_EQ(hb->target, b->GetChild(0)) << "references inside the copy point into the copy";
  EXPECT_NEAR(a->position().x, 5, 1e-5);
  EXPECT_NEAR(a->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(FindAllWithTag("Alien").size(), 2u);
  EXPECT_EQ(tmpl->GetComponent<Holder>()->count, 7);
}

TEST_F(SceneTest, AdditiveLoadUnloadAndRestart) {
  Transcript::Capture transcript;
  SceneManager::LoadScene("Island");
  // LoadScene just places a request, so the scene counts as loading, not loaded, until the next
  // Step.
  EXPECT_FALSE(SceneManager::IsLoaded("Island"));
  EXPECT_TRUE(SceneManager::IsLoading("Island"));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(SceneManager::IsLoaded("Island")) << "an immediate load completes at the next frame";
  EXPECT_EQ(FindWithTag<Holder>("SME")->target, FindWithTag("GM")) << "cross-scene reference";

  SceneManager::UnloadSceneAsync("Island");
  engine.Step(1.0 / 60);
  EXPECT_TRUE(SceneManager::IsLoaded("Island")) << "background unload takes a few frames";
  testing::StepSeconds(engine, 0.1);
  EXPECT_FALSE(SceneManager::IsLoaded("Island"));
  EXPECT_FALSE(FindWithTag("SME"));

  SceneManager::LoadSceneAsync("Island");
  testing::StepSeconds(engine, 0.1);
  ASSERT_TRUE(SceneManager::IsLoaded("Island"));
  ObjectRef oldGm = FindWithTag("GM");
  FindWithTag<Holder>("GM")->count = 1000;
  // Loading by number replaces what is loaded instead of adding to it: Island goes, oldGm turns
  // empty because its object is destroyed, and count is back from 1000 to 3.
  SceneManager::LoadScene(0);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(oldGm);
  EXPECT_FALSE(SceneManager::IsLoaded("Island"));
  EXPECT_EQ(FindWithTag<Holder>("GM")->count, 3) << "restart gives fresh scene values";
  EXPECT_TRUE(transcript.Contains("scene loaded: Island"));
  EXPECT_TRUE(transcript.Contains("scene unloaded: Island"));
}

TEST_F(SceneTest, LoadOfAMissingSceneIsReportedAndTheGameGoesOn) {
  SceneManager::LoadScene("Nowhere");
  engine.Step(1.0 / 60);
  EXPECT_FALSE(SceneManager::IsLoaded("Nowhere"));
  EXPECT_TRUE(FindWithTag("GM"));
}

TEST_F(SceneTest, OperationsByNameWithTypedArguments) {
  Holder* h = FindWithTag<Holder>("GM");
  const OpInfo* op = h->type().FindOp("Bump");
  ASSERT_NE(op, nullptr);
  std::vector<Value> args{Value(4)};
  // The 3 from the scene file plus 4 gives 7. Arguments are checked at the call, so a text where
  // Bump takes an int, or an empty list, throws GameFault.
  op->call(*h, args);
  EXPECT_EQ(h->count, 7);
  std::vector<Value> bad{Value("x")};
  EXPECT_THROW(op->call(*h, bad), GameFault);
  EXPECT_THROW(op->call(*h, {}), GameFault);
}

// Each bad file is rejected with one message naming file, object and field.
struct BadCase {
  // Becomes the suffix of the test's name, so it has to be unique here and made of letters, digits
  // or underscores, as GoogleTest requires.
  const char* name;
  const char* json;
  const char* message;
};

class BadSceneTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSceneTest, RejectedWithOneClearMessage) {
  Engine engine(testing::BareConfig("bad"));
  const BadCase& c = GetParam();
  Json doc;
  try {
    // Parsed on its own first, so that a typo in the test's JSON is not taken for a rejection by
    // the loader.
    doc = Json::parse(c.json);
  } catch (...) {
    FAIL() << "test JSON must parse";
  }
  try {
    // The document is already in memory; the path is passed for the messages, and the catch block
    // expects to find it in each of them.
    engine.scenes().LoadFromJson("Bad", doc, "content/scenes/Bad.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("content/scenes/Bad.json"), std::string::npos);
  }
  EXPECT_FALSE(engine.scenes().IsLoaded("Bad"));
  EXPECT_EQ(engine.liveObjectCount(), 0u) << "nothing of a rejected scene is added";
}

// Each case holds a single fault, so its message can be tied to it. List entries count from 0:
// flags[1] is the second entry, where the number 1 is not taken as true. In
// MissingComponentOnReference the object /B exists, which sets it apart from a dangling path.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadCase{"UnknownComponent", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                "object /A, component Nope: unknown component type \"Nope\""},
        BadCase{"UnknownField",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","cnt":1}]}]})",
                "object /A, component Holder, field cnt: unknown field"},
        BadCase{"WrongType",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","count":"3"}]}]})",
                "component Holder, field count: expected a number"},
        BadCase{"WrongListEntry",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","flags":[true,1]}]}]})",
                "field flags[1]: expected true or false"},
        BadCase{
            "DanglingReference",
            R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Holder","target":"/A/C"}]}]}]})",
            "object /A/B, component Holder, field target: dangling reference \"/A/C\""},
        BadCase{
            "MissingComponentOnReference",
            R"({"objects":[{"name":"A","components":[{"type":"Holder","peer":"/B"}]},{"name":"B"}]})",
            "field peer: reference \"/B\" has no Holder component"},
        BadCase{"NoName", R"({"objects":[{"tag":"GM"}]})", "every object needs a \"name\""},
        BadCase{"BadLayer", R"({"objects":[{"name":"A","layer":40}]})",
                "object /A, field layer: expected a layer number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneFileTest, MalformedJsonNamesLineAndColumn) {
  auto content =
      testing::MakeContent("malformed", {{"Base", "{\"objects\": [\n  {\"name\": }\n]}"}});
  EngineConfig c;
  c.contentDir = content;
  c.dataDir = testing::TempDir("malformed-data");
  try {
    Engine e(c);
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Base.json: line 2, column"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace zarn
