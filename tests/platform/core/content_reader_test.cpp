// Bad content files as a careless or hostile author writes them: every
// reader answers with one ContentError naming the file and what is wrong in
// it, never an uncaught exception, a wrapped number or a crash.
#include <gtest/gtest.h>

#include <limits>

#include "Fixtures.h"
#include "platform/core/ContentDir.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Settings.h"
#include "platform/input/InputBindings.h"

namespace zarn {
namespace {

// Returns the message of the ContentError that the parse throws. When the text parses, the answer
// "(accepted)" holds none of the fragments the tests search for, so a wrongly accepted text fails
// the search. Another type of exception is not caught here and fails the test by itself.
std::string ErrorOf(std::string_view text) {
  try {
    (void)ParseContentText(text, "content/x.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(accepted)";
}

// Nested(3) is "[[[]]]": the brackets balance, so depth is the only ground for refusing the text.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(ContentFileTest, ParserFaultsNameFileLineColumnAndTheParsersReason) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"{\"a\": 1,\n \"b\": }", "content/x.json: line 2, column 7: syntax error"},
      {"{\"a\":\n  1e309}", "content/x.json: line 2, column 3: number overflow parsing '1e309'"},
      {"[-1e400]", "line 1, column 2: number overflow"},
      {"", "line 1, column 1: syntax error"},
      {"{\"a\": \"\xff\"}", "invalid string"},
      {"{} {}", "line 1, column 4: syntax error"},
  };
  // The message is searched for as a part of the whole, so a row may leave out the file name or
  // the end of the text.
  for (const auto& c : cases)
    EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos)
        << c.text << " -> " << ErrorOf(c.text);
}

// The text is a single line of brackets, so the column equals the level: bracket 257 is the first
// one too many. The numbers are written out in the expected message, so changing kMaxContentDepth
// means changing them here as well.
TEST(ContentFileTest, NestingHasALimitWithItsPlace) {
  EXPECT_NO_THROW((void)ParseContentText(Nested(kMaxContentDepth), "x.json"));
  EXPECT_NE(ErrorOf(Nested(kMaxContentDepth + 1))
                .find("line 1, column 257: lists and objects nested deeper than 256 levels"),
            std::string::npos)
      << ErrorOf(Nested(kMaxContentDepth + 1));
  // A hundred thousand levels used to take the parser's stack with it.
  EXPECT_NE(ErrorOf(Nested(100000)).find("nested deeper than 256"), std::string::npos);
  // Each {"a": opens one more level around the innermost 1, giving 300 nested objects without a
  // single list. This shows that braces count towards the limit just as square brackets do.
  std::string objects;
  for (int i = 0; i < 300; ++i) objects += "{\"a\":";
  objects += "1" + std::string(300, '}');
  EXPECT_NE(ErrorOf(objects).find("nested deeper"), std::string::npos);
  // Brackets inside strings are text, escaped quotes included.
  const std::string inString =
      "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  // The string holds 1000 '[', an escaped quote and 1000 '{'. A depth count that took the escaped
  // quote for the end of the string would see the braces as real levels and refuse the text.
  EXPECT_NO_THROW((void)ParseContentText(inString, "x.json"));
}

TEST(ContentFileTest, CheckedNumbers) {
  // Held as long long so that -kIntMax - 1 below gives the lowest int without overflowing.
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  const struct {
    const char* json;
    long long lo, hi;
    // An empty value means refused. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits;
    // 18446744073709551615 is 2^64 - 1 and would become -1 as a signed 64-bit number. Both would
    // look like ordinary values after the cut, so the range has to be checked before narrowing.
    // 3.0 is refused too, because a fraction part makes it another kind of JSON number, whatever
    // its value.
    std::optional<long long> want;
  } whole[] = {
      {"3", 0, 31, 3},
      {"31", 0, 31, 31},
      {"32", 0, 31, std::nullopt},
      {"-1", 0, 31, std::nullopt},
      {"4294967297", 0, kIntMax, std::nullopt},
      {"18446744073709551615", 0, kIntMax, std::nullopt},
      {"99999999999999999999", 0, kIntMax, std::nullopt},
      {"-9223372036854775808", -kIntMax - 1, kIntMax, std::nullopt},
      {"3.0", 0, 31, std::nullopt},
      {"\"3\"", 0, 31, std::nullopt},
      {"true", 0, 31, std::nullopt},
  };
  // Json::parse is called directly, without ParseContentText, so these rows test the range check
  // alone.
  for (const auto& c : whole)
    EXPECT_EQ(WholeNumberIn(Json::parse(c.json), c.lo, c.hi), c.want) << c.json;
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  EXPECT_EQ(NumberIn(Json::parse("2.5"), 0, kFloatMax), 2.5);
  // The reverse of the 3.0 case above: a JSON integer is accepted where any number will do.
  EXPECT_EQ(NumberIn(Json::parse("7"), 0, kFloatMax), 7.0);
  // 1e300 fits a double, so the parser lets it through; only the upper bound, about 3.4e38, stops
  // it.
  EXPECT_EQ(NumberIn(Json::parse("1e300"), 0, kFloatMax), std::nullopt) << "a float cannot hold it";
  EXPECT_EQ(NumberIn(Json::parse("-0.5"), 0, kFloatMax), std::nullopt);
  EXPECT_EQ(NumberIn(Json::parse("null"), 0, kFloatMax), std::nullopt);
}

// One content directory per case: a minimal base scene and one bad file.
struct BadFile {
  // Becomes the test's name and part of its directory names, so it must be unique in the table and
  // made of letters and digits.
  const char* name;
  const char* file;  // relative to the content directory
  // Written as the whole file. For scenes/Base.json it takes the place of the minimal base scene.
  const char* text;
  // A part of the expected message; the file name is checked separately.
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class BadContentFileTest : public ::testing::TestWithParam<BadFile> {};

// The readers run inside the Engine constructor, so the bad file has to be on disk before the
// engine is built. The constructor itself must throw, leaving no half-started engine behind.
TEST_P(BadContentFileTest, StopsTheStartWithOneMessage) {
  const BadFile& c = GetParam();
  auto content = testing::MakeContent(std::string("badfile-") + c.name, {{"Base", "{}"}});
  testing::WriteFile(content / c.file, c.text);
  EngineConfig config;
  config.contentDir = content;
  config.dataDir = testing::TempDir(std::string("badfile-data-") + c.name);
  try {
    Engine engine(config);
    // FAIL records the failure and returns from the test, so it never reaches the catch below.
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(c.file), std::string::npos) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
}

// The rows go reader by reader: scene, build list, asset manifest, layers, settings, input
// bindings. A number such as 1e309 fails in the parser, so those messages give a line and column;
// a value that parses but does not fit fails in the reader, which names the object or field.
// 4294967297 would wrap to layer or axis 1, and 4294967299 to layer 3. The brackets of LayersDeep
// are never closed, yet the depth error comes first, because the limit is met before the end of
// the text.
INSTANTIATE_TEST_SUITE_P(
    Readers, BadContentFileTest,
    ::testing::Values(
        BadFile{"SceneHugeNumber", "scenes/Base.json",
                R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})",
                "line 1, column 41: number overflow parsing '1e309'"},
        BadFile{"SceneLayerWraps", "scenes/Base.json",
                R"({"objects": [{"name": "A", "layer": 4294967297}]})",
                "object /A, field layer: expected a layer number 0 to 31"},
        BadFile{"BuildListHugeNumber", "scenes/build.json", R"({"scenes": ["Base"], "x": 1e309})",
                "number overflow"},
        BadFile{"BuildListPath", "scenes/build.json", R"({"scenes": ["Base", "../../etc/passwd"]})",
                "scene 1: \"../../etc/passwd\" is not a scene name"},
        BadFile{"BuildListAbsolute", "scenes/build.json", R"({"scenes": ["/etc/passwd"]})",
                "scene 0: \"/etc/passwd\" is not a scene name"},
        BadFile{"BuildListTwice", "scenes/build.json", R"({"scenes": ["Base", "Base"]})",
                "\"Base\" is listed twice"},
        BadFile{"ManifestHugeNumber", "assets.json", R"({"clips": {"a": {"length": 1e309}}})",
                "number overflow"},
        BadFile{"ManifestLengthOverflowsAFloat", "assets.json",
                R"({"clips": {"a": {"length": 1e300}}})",
                "clip \"a\", field length: expected a number of seconds"},
        BadFile{"ManifestFileNotAString", "assets.json", R"({"clips": {"a": {"file": 3}}})",
                "clip \"a\", field file: expected a file name string"},
        BadFile{"ManifestKindNotAString", "assets/more.json", R"({"clips": {"b": {"kind": 7}}})",
                "clip \"b\", field kind: expected \"effect\""},
        BadFile{"ManifestUnknownKind", "assets.json", R"({"clips": {"a": {"kind": "musik"}}})",
                "clip \"a\", field kind"},
        BadFile{"LayersHugeNumber", "layers.json", R"({"layers": {"8": "Player"}, "n": 1e309})",
                "number overflow"},
        BadFile{"LayerKeyNotANumber", "layers.json", R"({"layers": {"3abc": "Player"}})",
                "layer \"3abc\": expected a number 0 to 31"},
        BadFile{"LayerKeyTooLarge", "layers.json", R"({"layers": {"4294967299": "Player"}})",
                "layer \"4294967299\""},
        BadFile{"LayerKeyLeadingZero", "layers.json", R"({"layers": {"03": "Player"}})",
                "layer \"03\": expected a number 0 to 31"},
        BadFile{"LayerKeySigned", "layers.json", R"({"layers": {"+3": "Player"}})",
                "layer \"+3\": expected a number 0 to 31"},
        BadFile{"LayerKeyNegativeZero", "layers.json", R"({"layers": {"-0": "Player"}})",
                "layer \"-0\": expected a number 0 to 31"},
        BadFile{"LayerKeyPastTheLast", "layers.json", R"({"layers": {"32": "Player"}})",
                "layer \"32\": expected a number 0 to 31"},
        BadFile{"LayersDeep", "layers.json",
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                "nested deeper than 256 levels"},
        BadFile{"SettingsHugeNumber", "settings.json",
                R"({"ads": {"local": {"loadDelay": 1e309}}})",
                "line 1, column 33: number overflow"},
        BadFile{"SettingsAddressNotAString", "settings.json", R"({"store": {"fullGame": 3}})",
                "store.fullGame: expected an address string"},
        BadFile{"SettingsAddressNotWeb", "settings.json",
                R"({"store": {"second": "file:///etc/passwd"}})",
                "store.second: \"file:///etc/passwd\" is not an http or https address"},
        BadFile{"SettingsAddressAnOption", "settings.json", R"({"store": {"second": "--help"}})",
                "store.second"},
        BadFile{"SettingsNotAnObject", "settings.json", "[1]", "the settings must be an object"},
        BadFile{"BindingsHugeNumber", "input.json", R"({"inputs": [{"name": "A", "dead": 1e309}]})",
                "number overflow"},
        BadFile{"BindingsAxisWraps", "input.json",
                R"({"inputs": [{"name": "A", "axes": [4294967297]}]})",
                "input \"A\", field axes: expected a raw axis number 1 to 28"},
        BadFile{"BindingsRateOverflowsAFloat", "input.json",
                R"({"inputs": [{"name": "A", "sensitivity": 1e300}]})",
                "input \"A\", field sensitivity: expected a number 0 or more"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the start a bad scene must not throw out of the running engine: it becomes a line in the
// transcript, and the base scene stays loaded.
TEST(ContentFileTest, ALaterSceneWithAHugeNumberIsRejectedAndTheGameGoesOn) {
  auto content = testing::MakeContent(
      "later-huge", {{"Base", R"({"objects": [{"name": "GM"}]})"},
                     {"Island", R"({"objects": [{"name": "Rock", "scale": [1, 1e309, 1]}]})"}});
  EngineConfig config;
  config.contentDir = content;
  config.dataDir = testing::TempDir("later-huge-data");
  Engine engine(config);
  // Capturing begins once the engine is up, before the load is asked for, so the rejection cannot
  // be missed.
  Transcript::Capture t;
  SceneManager::LoadScene("Island");
  engine.RunFor(0.1);
  EXPECT_FALSE(SceneManager::IsLoaded("Island"));
  EXPECT_TRUE(SceneManager::IsLoaded("Base"));
  bool rejected = false;
  // Both fragments must stand in the same line, but that line may be anywhere in the transcript.
  for (const auto& l : t.lines())
    rejected = rejected ||
               (l.find("scene rejected: Island: ") != std::string::npos &&
                l.find("Island.json: line 1, column 44: number overflow") != std::string::npos);
  EXPECT_TRUE(rejected);
}

// Names reach the file system only through the build list.
TEST(ContentFileTest, SceneNamesAreLookedUpInTheBuildListNeverJoinedIntoAPath) {
  auto content = testing::MakeContent("scene-names", {{"Base", "{}"}, {"Island", "{}"}});
  // A scene file outside the build list, and one outside content/scenes.
  testing::WriteFile(content / "scenes" / "Secret.json", R"({"objects": [{"name": "S"}]})");
  // This file lies one level above the scenes directory, just where "../Outside" would lead if the
  // name were joined to that directory.
  testing::WriteFile(content / "Outside.json", R"({"objects": [{"name": "O"}]})");
  EngineConfig config;
  config.contentDir = content;
  config.dataDir = testing::TempDir("scene-names-data");
  Engine engine(config);
  // A full path needs its own case: joining an absolute path with std::filesystem drops the
  // directory on the left, so no ".." is needed to get out.
  const std::string outside = (content / "Outside").string();
  for (const std::string& name :
       {std::string("Secret"), std::string("../Outside"), outside, std::string("Island/../Secret"),
        std::string("../../../etc/passwd")}) {
    // A new capture for each name, so that the last line checked below belongs to this request.
    Transcript::Capture t;
    SceneManager::LoadScene(name);
    engine.RunFor(0.1);
    EXPECT_FALSE(SceneManager::IsLoaded(name)) << name;
    // S and O exist only in the two unlisted files. Finding either would show that a file was
    // read, even if the scene was registered under another name.
    EXPECT_FALSE(engine.FindByName("S")) << name;
    EXPECT_FALSE(engine.FindByName("O")) << name;
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(t.lines().empty()) << name;
    EXPECT_NE(t.lines().back().find("no scene named \"" + name + "\" in the build list"),
              std::string::npos)
        << t.lines().back();
  }
  SceneManager::LoadScene("Island");
  engine.RunFor(0.1);
  EXPECT_TRUE(SceneManager::IsLoaded("Island")) << "a listed name still loads";
  // Documents below content/scenes (parts of a scene) are read by their
  // relative names; nothing outside it is.
  testing::WriteFile(content / "scenes" / "Island" / "part.json", "{}");
  EXPECT_NO_THROW((void)engine.scenes().Document("Island/part", nullptr));
  // The last two spellings lead to places inside content/scenes and are refused all the same: a
  // name with an empty or "." part does not count as a plain relative name. "Island/../../Outside"
  // begins with a real directory and only then climbs out.
  for (const std::string& name :
       {std::string("../Outside"), outside, std::string("Island/../../Outside"),
        std::string("Island//part"), std::string("./Island")})
    EXPECT_THROW((void)engine.scenes().Document(name, nullptr), ContentError) << name;
}

// Chain(2) puts Leaf inside N1 inside N0, so the objects reach depth + 1 levels. In JSON each link
// costs two levels, its object and its children list; with the outer object, the "objects" list
// and the leaf that makes 2 * depth + 3.
std::string Chain(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"name\": \"N" + std::to_string(i) + "\", \"children\": [";
  s += "{\"name\": \"Leaf\"}";
  for (int i = 0; i < depth; ++i) s += "]}";
  return "{\"objects\": [" + s + "]}";
}

// Chain(63) holds N0 to N62 and Leaf, exactly 64 levels, and loads. Chain(64) puts Leaf on level
// 65. Its JSON is only 131 levels deep, well below the parser's 256, so the refusal comes from the
// scene loader and can name the object's path.
TEST(ContentFileTest, ChildrenNestHalfwayToTheLimitAndNoDeeper) {
  Engine engine(testing::BareConfig("deep-children"));
  const int kMax = SceneLoader::kMaxObjectDepth;
  Scene& ok =
      engine.scenes().LoadFromJson("Ok", ParseContentText(Chain(kMax - 1), "Ok.json"), "Ok.json");
  EXPECT_EQ(ok.GetRootGameObjects().size(), 1u);
  ObjectRef leaf = engine.FindByName("Leaf");
  ASSERT_TRUE(leaf);
  EXPECT_TRUE(leaf->path().starts_with("/N0/N1/N2/")) << leaf->path();
  EXPECT_TRUE(leaf->path().ends_with("/N62/Leaf")) << leaf->path();
  try {
    engine.scenes().LoadFromJson("Deep", ParseContentText(Chain(kMax), "Deep.json"), "Deep.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Deep.json: object /N0/N1/N2/"), std::string::npos) << what;
    EXPECT_NE(what.find("/Leaf: objects nested deeper than 64 levels"), std::string::npos) << what;
  }
  // The refused scene must not be left registered as loaded.
  EXPECT_FALSE(engine.scenes().IsLoaded("Deep"));
}

// Chain(4000) is 8003 JSON levels deep, so the parser refuses it before the scene loader can
// descend into the children. That is why the message gives a line and column and no object path.
TEST(ContentFileTest, ThousandsOfLevelsOfChildrenStopAtTheParser) {
  auto content = testing::MakeContent("deep-file", {{"Base", "{}"}, {"Deep", Chain(4000)}});
  EngineConfig config;
  config.contentDir = content;
  config.dataDir = testing::TempDir("deep-file-data");
  Engine engine(config);
  Transcript::Capture t;
  SceneManager::LoadScene("Deep");
  engine.RunFor(0.1);
  EXPECT_FALSE(SceneManager::IsLoaded("Deep"));
  ASSERT_FALSE(t.lines().empty());
  EXPECT_NE(t.lines().back().find("Deep.json: line 1, column"), std::string::npos)
      << t.lines().back();
  EXPECT_NE(t.lines().back().find("nested deeper than 256 levels"), std::string::npos);
}

// Guards against checks so strict that they refuse the game's own files. The input and settings
// files go through their full readers; layers.json is only read and parsed here.
TEST(ContentFileTest, ReadersOfShippedContentStillAccept) {
  EXPECT_NO_THROW((void)InputBindings::Load(std::string(ZARN_CONTENT_DIR) + "/input.json"));
  EXPECT_NO_THROW((void)Settings::Read(std::filesystem::path(ZARN_CONTENT_DIR) / "settings.json"));
  EXPECT_NO_THROW((void)ReadContentFile(std::filesystem::path(ZARN_CONTENT_DIR) / "layers.json"));
}

}  // namespace
}  // namespace zarn
