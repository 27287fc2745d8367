/*
 * Turns a parsed scene document into text in one fixed layout, and rewrites a file on disk when
 * its bytes differ from that text. FormatSceneFile reads and parses, FormatSceneText orders the
 * top-level keys, and the lists of objects and templates go down through List to Object and
 * Component; other values fall to the generic Layout. The layout helpers return text whose first
 * line has no indentation, because the caller has already written up to that column, and use
 * `indent` for the lines that follow. InlineFits decides against kSceneLineWidth whether a value
 * stays on one line.
 */
#include "platform/core/SceneFormat.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Reflect.h"

namespace zarn {

namespace {

// The order here is the order on an object's first line. Object also uses the list to tell header
// keys from body keys, so a key added here moves up to that line.
const char* const kHeaderKeys[] = {"name",     "tag",      "layer", "active",
                                   "position", "rotation", "scale"};
const char* const kDocumentKeys[] = {"scene", "include", "objects", "templates"};

// The clamp matters because a negative int cast to size_t would ask for an enormous string.
std::string Pad(int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

// With the strict handler a string that is not valid UTF-8 throws a Json::exception, which
// FormatSceneFile turns into a ContentError.
std::string Scalar(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::strict);
}

// Appends the one-line form of `j`; stops early, returning false, once the
// text passes `limit` (so that a mesh's long lists are not written out in
// full only to learn that they do not fit).
bool AppendInline(const Json& j, std::string& out, std::size_t limit) {
  if (j.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (i) out += ", ";
      if (!AppendInline(j[i], out, limit)) return false;
    }
    out += ']';
  } else if (j.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : j.items()) {
      out += (first ? "" : ", ") + Scalar(Json(k)) + ": ";
      first = false;
      if (!AppendInline(v, out, limit)) return false;
    }
    out += '}';
  } else {
    out += Scalar(j);
  }
  // The limit is tested only after a value has been appended, so on false `out` holds a partial
  // text that may run past the limit and has to be thrown away.
  return out.size() <= limit;
}

std::string Inline(const Json& j) {
  std::string s;
  // No text can be longer than npos, so the result needs no check.
  AppendInline(j, s, std::string::npos);
  return s;
}

// The extra 1 keeps room for a comma after the text: from column 2, with a width of 100, up to 97
// characters fit.
bool Fits(int column, const std::string& text) {
  return column + static_cast<int>(text.size()) + 1 <= kSceneLineWidth;
}

// The one-line form of `j` when it fits from `column` on.
bool InlineFits(const Json& j, int column, std::string* out) {
  const int room = kSceneLineWidth - column - 1;
  // A negative room cast to size_t would become a huge limit and let everything fit. From column
  // 100 the room is -1.
  if (room < 0) return false;
  std::string s;
  if (!AppendInline(j, s, static_cast<std::size_t>(room))) return false;
  *out = std::move(s);
  return true;
}

// Numbers and small vectors of numbers read best wrapped like text (mesh
// vertices, index lists); strings and objects one per line.
bool Flows(const Json& list) {
  // A single string, object or empty inner list makes the whole list go one element per line:
  // [[0,1,0],[0,0,1]] flows, [1,[]] does not.
  auto number = [](const Json& e) { return e.is_number() || e.is_boolean() || e.is_null(); };
  return std::all_of(list.begin(), list.end(), [&](const Json& e) {
    return number(e) || (e.is_array() && !e.empty() && std::all_of(e.begin(), e.end(), number));
  });
}

// Any JSON value, starting at `column` on a line indented by `indent`.
std::string Layout(const Json& j, int indent, int column) {
  // Scalars and empty containers end the recursion here. They cannot be broken, so they stay on
  // one line even when they are too long.
  if ((!j.is_array() && !j.is_object()) || j.empty()) return Inline(j);
  std::string one;
  if (InlineFits(j, column, &one)) return one;
  const std::string in = Pad(indent + 2);
  std::string s;
  if (j.is_array() && Flows(j)) {
    s = "[\n" + in;
    int col = indent + 2;
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string e = Inline(j[i]) + (i + 1 < j.size() ? "," : "");
      // The comma is already part of `e`, so the test counts it. An element that starts a line is
      // written there whatever its length, which avoids an empty line in front of an overlong one.
      if (col > indent + 2 && col + 1 + static_cast<int>(e.size()) > kSceneLineWidth) {
        s += "\n" + in;
        col = indent + 2;
      } else if (col > indent + 2) {
        s += " ";
        ++col;
      }
      s += e;
      col += static_cast<int>(e.size());
    }
    return s + "\n" + Pad(indent) + "]";
  }
  if (j.is_array()) {
    s = "[\n";
    for (std::size_t i = 0; i < j.size(); ++i)
      s += in + Layout(j[i], indent + 2, indent + 2) + (i + 1 < j.size() ? ",\n" : "\n");
    return s + Pad(indent) + "]";
  }
  s = "{\n";
  std::size_t i = 0;
  for (const auto& [k, v] : j.items()) {
    // The value starts after its key, so the key's width counts in the fit: at indent 0, "mesh"
    // with quotes, colon and space takes 8 characters and the value starts at column 10.
    const std::string key = Scalar(Json(k)) + ": ";
    s += in + key + Layout(v, indent + 2, indent + 2 + static_cast<int>(key.size())) +
         (++i < j.size() ? ",\n" : "\n");
  }
  return s + Pad(indent) + "}";
}

// The comparison is exact, so 1e-9 is not taken for 0. The size check comes first because `w`
// advances with the elements and must not pass the end of `want`.
bool NumbersEqual(const Json& j, std::initializer_list<double> want) {
  if (!j.is_array() || j.size() != want.size()) return false;
  auto w = want.begin();
  for (const Json& e : j)
    if (!e.is_number() || e.get<double>() != *w++) return false;
  return true;
}

// What the loader assumes when the key is absent.
bool IsDefault(const std::string& key, const Json& v) {
  if (key == "tag") return v == "Untagged";
  // A layer that only wraps to 0 as an int (4294967296) is kept, for the loader to refuse.
  if (key == "layer") return v.is_number_integer() && NumberAs<int>(v) == 0;
  if (key == "active") return v == true;
  if (key == "position" || key == "rotation") return NumbersEqual(v, {0, 0, 0});
  if (key == "scale") return NumbersEqual(v, {1, 1, 1});
  if (key == "components" || key == "children") return v.is_array() && v.empty();
  return false;
}

// The keys of `j` in `order` first, then the others as they stand.
Json Ordered(const Json& j, const std::vector<std::string>& order) {
  Json out = Json::object();
  for (const std::string& k : order)
    if (j.contains(k)) out[k] = j[k];
  for (const auto& [k, v] : j.items())
    if (!out.contains(k)) out[k] = v;
  return out;
}

std::string Component(const Json& c, int indent) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    return Layout(c, indent, indent);
  std::vector<std::string> order = {"type", "enabled"};
  // An unregistered type is still formatted: its type and enabled keys come first and its other
  // fields keep the order they had.
  if (const TypeInfo* info = Registry::Find(c["type"].get<std::string>()))
    for (const FieldInfo& f : info->fields) order.push_back(f.name);
  const Json j = Ordered(c, order);
  std::string one;
  if (InlineFits(j, indent, &one)) return one;
  // Short fields share lines, wrapped like text; a long one gets lines of
  // its own and the next field starts afresh.
  std::string s = "{";
  int col = indent + 1;
  bool lineOpen = true;
  const std::string in = Pad(indent + 2);
  for (const auto& [k, v] : j.items()) {
    const std::string key = Scalar(Json(k)) + ": ";
    std::string value;
    // This asks whether the field would fit on a fresh line; whether it also fits on the current
    // one is tested below.
    const bool fits = InlineFits(v, indent + 2 + static_cast<int>(key.size()), &value);
    const std::string field = key + value;
    const bool first = s.size() == 1;
    if (fits) {
      // The 2 stands for the ", " in front of the field. The first field follows the brace
      // directly and needs neither separator nor test.
      if (lineOpen && (first || Fits(col + 2, field))) {
        s += (first ? "" : ", ") + field;
        col += static_cast<int>(field.size()) + (first ? 0 : 2);
      } else {
        s += ",\n" + in + field;
        col = indent + 2 + static_cast<int>(field.size());
      }
      lineOpen = true;
    } else {
      s += ",\n" + in + key + Layout(v, indent + 2, indent + 2 + static_cast<int>(key.size()));
      lineOpen = false;
    }
  }
  return s + "}";
}

std::string Object(const Json& o, int indent);

// Puts each item on a line of its own even when the whole list would fit on one. The function
// pointer lets components and child objects share the code.
std::string List(const Json& list, int indent, std::string (*item)(const Json&, int)) {
  if (!list.is_array()) return Layout(list, indent, indent);
  if (list.empty()) return "[]";
  std::string s = "[\n";
  for (std::size_t i = 0; i < list.size(); ++i)
    s += Pad(indent + 2) + item(list[i], indent + 2) + (i + 1 < list.size() ? ",\n" : "\n");
  return s + Pad(indent) + "]";
}

std::string Object(const Json& o, int indent) {
  // Without a name the value is laid out as plain JSON, with no defaults removed and no keys
  // reordered.
  if (!o.is_object() || !o.contains("name")) return Layout(o, indent, indent);
  Json j = Json::object();
  for (const char* k : kHeaderKeys)
    if (o.contains(k) && !IsDefault(k, o[k])) j[k] = o[k];
  for (const char* k : {"components", "children"})
    if (o.contains(k) && !IsDefault(k, o[k])) j[k] = o[k];
  // The default test is repeated because a header key dropped above is not in `j` and would
  // otherwise come back here. Unknown keys are kept, behind the known ones.
  for (const auto& [k, v] : o.items())
    if (!j.contains(k) && !IsDefault(k, v)) j[k] = v;

  std::string head = "{";
  bool body = false;
  for (const auto& [k, v] : j.items()) {
    if (std::find(std::begin(kHeaderKeys), std::end(kHeaderKeys), k) == std::end(kHeaderKeys)) {
      body = true;
      continue;
    }
    // Header values are written inline without a width check, so a long name makes a long line.
    head += (head.size() > 1 ? ", " : "") + Scalar(Json(k)) + ": " + Inline(v);
  }
  if (!body) return head + "}";
  // An object with children is always broken over lines; one without may take a single line,
  // components included.
  if (!j.contains("children")) {
    std::string one;
    if (InlineFits(j, indent, &one)) return one;
  }
  std::string s = head;
  const std::string in = Pad(indent + 2);
  for (const auto& [k, v] : j.items()) {
    if (std::find(std::begin(kHeaderKeys), std::end(kHeaderKeys), k) != std::end(kHeaderKeys))
      continue;
    const std::string key = Scalar(Json(k)) + ": ";
    // For an object at indent 4 the key stands at column 6 and the list items at 8.
    std::string value = k == "components" ? List(v, indent + 2, Component)
                        : k == "children" ? List(v, indent + 2, Object)
                                          : Layout(v, indent + 2, indent + 2 + int(key.size()));
    s += ",\n" + in + key + value;
  }
  return s + "}";
}

}  // namespace

std::string FormatSceneText(const Json& doc) {
  if (!doc.is_object() || doc.empty()) return Layout(doc, 0, 0) + "\n";
  const Json j = Ordered(doc, {std::begin(kDocumentKeys), std::end(kDocumentKeys)});
  std::string s = "{\n";
  std::size_t i = 0;
  for (const auto& [k, v] : j.items()) {
    const std::string key = Scalar(Json(k)) + ": ";
    const bool objects = k == "objects" || k == "templates";
    s += "  " + key + (objects ? List(v, 2, Object) : Layout(v, 2, 2 + int(key.size()))) +
         (++i < j.size() ? ",\n" : "\n");
  }
  return s + "}\n";
}

bool FormatSceneFile(const std::filesystem::path& path, bool checkOnly) {
  std::string text;
  {
    // Binary mode keeps line endings as they are, so a file with CRLF endings differs from the
    // formatted text. The scope closes the file before it is replaced.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  std::string formatted;
  try {
    formatted = FormatSceneText(ParseContentText(text, path));
  } catch (const Json::exception& e) {
    throw ContentError(path.string() + ": " + e.what());
  }
  if (formatted == text) return true;
  if (checkOnly) return false;
  // Through a temporary file and a rename, so that a failed write never
  // leaves half a scene behind.
  const auto tmp = path.string() + ".fmt-tmp";
  {
    // The scope ends before the rename, so the stream is flushed and closed by then.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << formatted;
    if (!out) throw ContentError(path.string() + ": cannot write the formatted file");
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw ContentError(path.string() + ": cannot replace the file with its formatted text");
  }
  // False after a rewrite too: true means only that the file already matched.
  return false;
}

}  // namespace zarn
