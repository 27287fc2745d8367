/*
 * Checks bilingual text tables strictly while reading them and turns JSON texts into strings. File
 * loads a document and confirms its top-level tables; ForEachEntry and ReadSingle then walk one
 * table and hand each language pair to a callback, which stores it. Any departure from the
 * expected shape throws a ContentError whose message is built from the `where` string passed down,
 * so each level adds its own position to it.
 */
#include "hud/BilingualTable.h"

#include <algorithm>
#include <optional>

#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"

namespace zarn::texts {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Built up in place: gcc 12 warns (-Wrestrict) on "\"" + std::string(s) when
// optimising, a false alarm of its string inlining.
std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// Joins the names for a message: three names read as "a", "b" and "c", two as "a" and "b", one as
// "a" alone.
std::string List(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += Quoted(names[i]);
  }
  return out;
}

// Missing names are looked for before unknown keys, so a misspelled key is reported as the absence
// of the right one.
void CheckNames(const Json& j, const std::string& where, const std::vector<std::string_view>& names,
                const char* what) {
  for (std::string_view n : names)
    if (!j.contains(std::string(n))) throw ContentError(where + ": no " + Quoted(n));
  for (const auto& [key, value] : j.items())
    if (std::find(names.begin(), names.end(), key) == names.end())
      throw ContentError(where + ": unknown key " + Quoted(key) + " (" + what + " has " +
                         List(names) + ")");
}

}  // namespace

// Line breaks go between lines only, so an empty list gives an empty text and a one-line list
// equals the plain string. Line numbers in messages start at 1.
std::string ReadText(const Json& j, const std::string& where) {
  if (j.is_string()) return j.get<std::string>();
  if (!j.is_array()) throw ContentError(where + ": expected a text: a string or a list of lines");
  std::string out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string())
      throw ContentError(where + ", line " + std::to_string(i + 1) + ": expected a string");
    if (i > 0) out += kLineBreak;
    out += j[i].get<std::string>();
  }
  return out;
}

void CheckKeys(const Json& j, const std::string& where,
               std::initializer_list<std::string_view> names, const char* what) {
  CheckNames(j, where, std::vector<std::string_view>(names), what);
}

void CheckRecord(const Json& j, const std::string& where,
                 const std::vector<std::string_view>& names) {
  if (!j.is_object()) throw ContentError(where + ": expected an object with " + List(names));
  CheckNames(j, where, names, "each language");
}

// The document is read through the member `path`, not the moved-from parameter; this relies on
// `path` being declared before `doc`.
File::File(std::filesystem::path file, std::initializer_list<std::string_view> tables)
    : path(std::move(file)), doc(ReadContentFile(path)) {
  const std::vector<std::string_view> names(tables);
  if (!doc.is_object())
    throw ContentError(path.string() + ": expected an object of tables: " + List(names));
  CheckNames(doc, path.string(), names, "this file");
}

// Entries may come in any order. Each is passed to `read` as soon as it passes its checks, so a
// later error throws after earlier entries were already delivered.
void ForEachEntry(const File& file, std::string_view name, int count,
                  const std::vector<int>& unused, const EntryReader& read) {
  // The lookup has no check of its own: `name` must be one of the tables File was constructed
  // with.
  const Json& table = file.doc[std::string(name)];
  const std::string at = file.path.string() + ": " + std::string(name);
  const char* form = R"(an object {"id": N, "en": ..., "es": ...})";
  if (!table.is_array()) throw ContentError(at + ": expected a list of entries, each " + form);
  // Holds the 1-based position of the entry that gave each id. If entries 2 and 7 both give id 4,
  // entryOf[4] is 2 when entry 7 arrives, and the message can name both.
  std::vector<std::size_t> entryOf(static_cast<std::size_t>(count), 0);  // 0: not given yet
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Json& e = table[i];
    const std::string entry = at + ", entry " + std::to_string(i + 1);
    if (!e.is_object()) throw ContentError(entry + ": expected " + form);
    auto id = e.find("id");
    if (id == e.end()) throw ContentError(entry + ": no \"id\"");
    if (!id->is_number_integer()) throw ContentError(entry + ": \"id\" must be a whole number");
    const std::string where = at + ", id " + id->dump();
    // The range check must precede the indexing of entryOf below; with count 5, ids 0 to 4 pass.
    const std::optional<long long> whole = WholeNumberIn(*id, 0, count - 1);
    if (!whole)
      throw ContentError(where + ": outside the table, whose ids run from 0 to " +
                         std::to_string(count - 1));
    const long long n = *whole;
    if (std::find(unused.begin(), unused.end(), n) != unused.end())
      throw ContentError(where + ": the game shows no text of this table for this id");
    std::size_t& seen = entryOf[static_cast<std::size_t>(n)];
    if (seen != 0)
      throw ContentError(where + ": given twice, in entries " + std::to_string(seen) + " and " +
                         std::to_string(i + 1));
    seen = i + 1;
    CheckKeys(e, where, {"id", "en", "es"}, "an entry");
    read(static_cast<int>(n), e["en"], e["es"], where);
  }
  // Gathers all the gaps into one message: with count 5, id 3 unused and only 0 and 1 given, it
  // lists "2, 4".
  std::string missing;
  for (int n = 0; n < count; ++n)
    if (entryOf[static_cast<std::size_t>(n)] == 0 &&
        std::find(unused.begin(), unused.end(), n) == unused.end())
      missing += (missing.empty() ? "" : ", ") + std::to_string(n);
  if (!missing.empty()) throw ContentError(at + ": no entry for id " + missing);
}

// Reports the entry as id 0, the default id of BilingualTable::Find.
void ReadSingle(const File& file, std::string_view name, const EntryReader& read) {
  const Json& e = file.doc[std::string(name)];
  const std::string where = file.path.string() + ": " + std::string(name);
  if (!e.is_object()) throw ContentError(where + R"(: expected an object {"en": ..., "es": ...})");
  CheckKeys(e, where, {"en", "es"}, "this text");
  read(0, e["en"], e["es"], where);
}

}  // namespace zarn::texts
