// Numbers from scene files, scenarios and UI bindings reach ints and floats
// only when they fit; anything else is an error that says why.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Fixtures.h"
#include "platform/core/NamedEnum.h"

namespace zarn {

// Mood has a name table and Plain has none. A Mood field therefore takes a name such as "Calm" and
// refuses a number outside the table, naming the choices.
enum class Mood { Calm, Scared };
inline constexpr NamedEnumEntry<Mood> kMoodNames[] = {{Mood::Calm, "Calm"},
                                                      {Mood::Scared, "Scared"}};
enum class Plain { First, Second };
}  // namespace zarn
ZARN_NAMED_ENUM(zarn::Mood, zarn::kMoodNames);

namespace zarn {
namespace {

// Carries one field of each kind that the loading and setter tests need. Through describe() the
// fields are reached by name, both from scene JSON and from TypeInfo, and Set is offered as an
// operation so that call arguments are checked too.
class Gauge : public Component {
 public:
  int level = 0;
  float speed = 0;
  Vec3 point{0, 0, 0};
  std::vector<int> levels;
  Plain plain = Plain::First;
  Mood mood = Mood::Calm;
  ObjectRef target;
  void Set(int l, float s) {
    level = l;
    speed = s;
  }
  static void describe(Describe<Gauge>& d) {
    d.field("level", &Gauge::level)
        .field("speed", &Gauge::speed)
        .field("point", &Gauge::point)
        .field("levels", &Gauge::levels)
        .field("plain", &Gauge::plain)
        .field("mood", &Gauge::mood)
        .field("target", &Gauge::target)
        .op("Set", &Gauge::Set);
  }
};
ZARN_REGISTER(Gauge);

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Three functions are held to one verdict: NumberMisfit gives the reason or an empty string,
// NumberAs gives an empty optional for a misfit, and CheckedNumber throws GameFault.
TEST(CheckedNumbers, FitOrSayWhy) {
  struct Case {
    double value;
    std::string asInt, asFloat;  // why not, or empty
  } cases[] = {
      {3, "", ""},
      {-2147483648.0, "", ""},
      {2.5, "2.5 is not a whole number", ""},
      {2147483648.0, "2147483648 is outside -2147483648 to 2147483647", ""},
      {99999999999, "99999999999 is outside -2147483648 to 2147483647", ""},
      {1e39, "1e+39 is outside -2147483648 to 2147483647", "1e+39 is too large"},
      {-1e39, "-1e+39 is outside", "-1e+39 is too large"},
      {kNaN, "nan is not a finite number", "nan is not a finite number"},
      {kInf, "inf is not a finite number", "inf is not a finite number"},
      {-kInf, "-inf is not a finite number", "-inf is not a finite number"},
  };
  for (const Case& c : cases) {
    const std::string i = NumberMisfit<int>(c.value), f = NumberMisfit<float>(c.value);
    // Only the start of the message is compared, so an expected text may stop early, as "-1e+39 is
    // outside" does. An empty expectation would match any message, which is why emptiness is
    // compared separately.
    EXPECT_EQ(i.substr(0, c.asInt.size()), c.asInt) << c.value << ": " << i;
    EXPECT_EQ(i.empty(), c.asInt.empty()) << c.value;
    EXPECT_EQ(f.substr(0, c.asFloat.size()), c.asFloat) << c.value << ": " << f;
    EXPECT_EQ(f.empty(), c.asFloat.empty()) << c.value;
    EXPECT_EQ(NumberAs<int>(c.value).has_value(), c.asInt.empty());
  }
  // Both values lie one step outside the range, at 2^32 and at -1.
  EXPECT_EQ(NumberMisfit<std::uint32_t>(4294967296.0), "4294967296 is outside 0 to 4294967295");
  EXPECT_EQ(NumberMisfit<std::uint32_t>(-1), "-1 is outside 0 to 4294967295");
  EXPECT_THROW((void)CheckedNumber<int>(kNaN), GameFault);
  EXPECT_EQ(CheckedNumber<int>(-7), -7);
}

TEST(CheckedNumbers, JsonNumbersAreJudgedExactly) {
  // 4294967297, used below, is 2^32 + 1 and would read as 1 if cut to 32 bits.
  EXPECT_EQ(NumberAs<int>(Json::parse("99999999999")), std::nullopt);
  EXPECT_EQ(NumberAs<int>(Json::parse("4294967297")), std::nullopt);
  EXPECT_EQ(NumberMisfit<int>(Json::parse("4294967297")),
            "4294967297 is outside -2147483648 to 2147483647");
  // A double cannot hold this value: it would round up to 2^63, which is out of range. The integer
  // must be judged without passing through a double.
  EXPECT_EQ(NumberAs<std::int64_t>(Json::parse("9223372036854775807")), INT64_MAX);
  // This is 2^64 - 1, whose bits read as a signed number would be -1.
  EXPECT_EQ(NumberAs<std::int64_t>(Json::parse("18446744073709551615")), std::nullopt);
  EXPECT_EQ(NumberAs<int>(Json::parse("-3")), -3);
  // The JSON number is written with a fraction but its value is whole, so it is accepted.
  // ParseWholeNumber, which judges the text, refuses "3.0".
  EXPECT_EQ(NumberAs<int>(Json::parse("3.0")), 3);
  EXPECT_EQ(NumberAs<float>(Json::parse("1e300")), std::nullopt);
  EXPECT_EQ(NumberAs<float>(Json::parse("0.25")), 0.25f);
  EXPECT_EQ(NumberMisfit<int>(Json("3")), "expected a number");
}

TEST(CheckedNumbers, WholeNumbersWrittenInFull) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"3", 3},
               {"-12", -12},
               {"0", 0},
               {"3abc", std::nullopt},
               {"", std::nullopt},
               {" 3", std::nullopt},
               {"3.0", std::nullopt},
               {"+3", std::nullopt},
               {"4294967297", std::nullopt},
               {"0x10", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber<int>(c.text), c.value) << c.text;
}

// A scene value that does not fit its field is a content error naming the
// file, object and field, as every other bad value is.
TEST(CheckedNumbers, SceneValuesThatDoNotFitAreContentErrors) {
  // Several values would look valid if cut to 32 bits: 4294967297 becomes 1, while -4294967297 and
  // 18446744073709551615 become -1.
  struct Case {
    const char* fields;
    const char* message;
  } cases[] = {
      {R"("level": 99999999999)", "field level: 99999999999 is outside -2147483648 to 2147483647"},
      {R"("level": -4294967297)", "field level: -4294967297 is outside"},
      {R"("level": 18446744073709551615)", "field level: 18446744073709551615 is outside"},
      {R"("speed": 1e39)", "field speed: 1e+39 is too large"},
      {R"("point": [0, -1e300, 0])", "field point: -1e+300 is too large"},
      {R"("levels": [1, 4294967297])", "field levels[1]: 4294967297 is outside"},
      {R"("plain": 99999999999)", "field plain: 99999999999 is outside"},
  };
  for (const Case& c : cases) {
    // Each case gets a new engine, so nothing from an earlier load can affect it.
    Engine engine(testing::BareConfig("numbers"));
    const std::string doc =
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "Gauge", )") + c.fields +
        "}]}]}";
    try {
      engine.scenes().LoadFromJson("Bad", Json::parse(doc), "content/scenes/Bad.json");
      // Reached only when the load did not throw.
      ADD_FAILURE() << "accepted " << c.fields;
    } catch (const ContentError& e) {
      // The expected text runs from the file through the object path and component to the field. A
      // list element is named with its index, as in levels[1].
      EXPECT_NE(std::string(e.what()).find(std::string("content/scenes/Bad.json: object /A, "
                                                       "component Gauge, ") +
                                           c.message),
                std::string::npos)
          << e.what();
    }
  }
}

// A reference to a live object ("#index:serial", as copies of templates
// write them) is read in full: an index or serial that only wraps to a live
// object's is no reference to it.
TEST(CheckedNumbers, ObjectIdsInReferencesAreReadInFull) {
  Engine engine(testing::BareConfig("numbers-ref"));
  SceneObject& live = engine.CreateObject("Live");
  // Held in 64 bits so that adding 2^32 below gives a larger number. In 32 bits the sum would wrap
  // back to the live object's own id.
  const std::uint64_t index = live.id().index, serial = live.id().serial;
  // Loads a scene whose only Gauge points at `ref`. Returning at all means the reference was
  // accepted, since a bad one throws ContentError.
  auto load = [&](const std::string& ref) {
    const std::string doc =
        R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "target": ")" + ref +
        "\"}]}]}";
    return &engine.scenes().LoadFromJson("Refs", Json::parse(doc), "content/scenes/Refs.json");
  };
  const std::string exact = "#" + std::to_string(index) + ":" + std::to_string(serial);
  // The exact id has to resolve first, or the refusals below would prove nothing.
  ASSERT_NE(load(exact), nullptr);
  EXPECT_TRUE(FindComponent<Gauge>()->target == ObjectRef(&live));
  // The same scene name is loaded again below, so this copy is removed first.
  engine.scenes().UnloadNow("Refs");
  // For index 5 and serial 2 these are #4294967301:2, #5:4294967298, #5:2x, #-5:2 and #5. The
  // first two turn into #5:2 when cut to 32 bits; the rest have a trailing letter, a sign, or no
  // serial.
  for (const std::string& ref :
       {"#" + std::to_string(index + (1ull << 32)) + ":" + std::to_string(serial),
        "#" + std::to_string(index) + ":" + std::to_string(serial + (1ull << 32)), exact + "x",
        "#-" + std::to_string(index) + ":" + std::to_string(serial), "#" + std::to_string(index)}) {
    try {
      (void)load(ref);
      ADD_FAILURE() << ref << " was read as " << exact;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("dangling reference \"" + ref + "\""), std::string::npos)
          << e.what();
    }
  }
}

// Setting a field or calling an operation by name (scenarios, UI bindings,
// animation events) refuses what does not fit instead of converting it.
TEST(CheckedNumbers, SettersAndOperationArguments) {
  Engine engine(testing::BareConfig("numbers-set"));
  Gauge& g = engine.CreateObject("G").AddComponent<Gauge>();
  const TypeInfo& t = g.type();
  struct Case {
    const char* field;
    Value value;
    const char* fault;  // empty: accepted
  } cases[] = {
      {"level", Value(7), ""},
      {"level", Value(99999999999.0), "99999999999 is outside -2147483648 to 2147483647"},
      {"level", Value(kNaN), "nan is not a finite number"},
      {"level", Value(2.5), "2.5 is not a whole number"},
      {"speed", Value(1e39), "1e+39 is too large"},
      {"speed", Value(-kInf), "-inf is not a finite number"},
      {"plain", Value(1e10), "10000000000 is outside"},
      {"mood", Value(1), ""},
      {"mood", Value(7), "7 is not one of Calm, Scared"},
      {"mood", Value(1e300), "1e+300 is outside"},
      {"mood", Value("Calm"), ""},
  };
  for (const Case& c : cases) {
    const FieldInfo* f = t.FindField(c.field);
    ASSERT_NE(f, nullptr);
    // Saving to JSON gives one way to compare a field of any type before and after a refused set.
    const Json before = f->save(g, PathSaveContext{});
    try {
      f->set(g, c.value);
      // Reached only when set() accepted the value, so the case must expect no fault.
      EXPECT_STREQ(c.fault, "") << c.field << " took " << c.value.ToString();
    } catch (const GameFault& e) {
      EXPECT_NE(std::string(c.fault), "") << c.field << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      EXPECT_EQ(f->save(g, PathSaveContext{}), before) << "a refused value changes nothing";
    }
  }
  // The cases run in order on one Gauge: 1 made the mood Scared, 7 and 1e300 were refused, and the
  // name "Calm" set it back.
  EXPECT_EQ(g.mood, Mood::Calm);
  const OpInfo* set = t.FindOp("Set");
  ASSERT_NE(set, nullptr);
  std::vector<Value> fine{Value(4), Value(0.5)};
  set->call(g, fine);
  EXPECT_EQ(g.level, 4);
  // The int argument is the bad one here; in the next list it fits, so that refusal comes from the
  // float.
  std::vector<Value> huge{Value(1e10), Value(0.5)};
  EXPECT_THROW(set->call(g, huge), GameFault);
  std::vector<Value> nan{Value(4), Value(kNaN)};
  EXPECT_THROW(set->call(g, nan), GameFault);
  // Had Set run with the huge argument, level would no longer be 4.
  EXPECT_EQ(g.level, 4);
}

}  // namespace
}  // namespace zarn
