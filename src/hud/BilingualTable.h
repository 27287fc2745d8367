#pragma once
// A table of the game's texts in English and Spanish, read from a content
// file under content/texts/. Every entry gives both languages side by side:
//
//   {"id": 21, "en": "Closed.", "es": "Cerrada."}
//
// A text is a string, or a list of its lines, which the game joins with CR LF
// (the line break of every text in the game): ["first", "", "third"] reads as
// "first\r\n\r\nthird", and a last empty line ends the text with a break. A
// record table gives each language as an object of named texts, such as a
// document's "title", "date" and "body".
//
// A table that is not whole is a content error naming the file, the table
// and the entry: an id missing, outside the table or given twice, a language
// missing, a key the game does not read.
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace zarn {

// For a record table, the named texts of one entry and where they go:
//   template <> struct TextRecord<NoteText> {
//     static constexpr std::array fields{TextField<NoteText>{"title", &NoteText::title}, ...};
//   };
template <class T>
struct TextField {
  std::string_view name;
  std::string T::*member;
};
template <class T>
struct TextRecord;

namespace texts {

// One file of text tables: its top-level object holds the tables named when
// it is read, and nothing else.
struct File {
  File(std::filesystem::path file, std::initializer_list<std::string_view> tables);
  std::filesystem::path path;
  Json doc;
};

// The text `j` (a string or a list of lines); `where` names it in messages.
[[nodiscard]] std::string ReadText(const Json& j, const std::string& where);
// `j` (an object) must have exactly the keys `names`; `what` names it in
// the message about an unknown key.
void CheckKeys(const Json& j, const std::string& where,
               std::initializer_list<std::string_view> names, const char* what);
// `j` must be an object of exactly the texts `names`.
void CheckRecord(const Json& j, const std::string& where,
                 const std::vector<std::string_view>& names);

using EntryReader =
    std::function<void(int id, const Json& en, const Json& es, const std::string& where)>;
// Walks the entries of table `name`, checking that they give every id from 0
// to count - 1 except `unused`, each once, with both languages.
void ForEachEntry(const File& file, std::string_view name, int count,
                  const std::vector<int>& unused, const EntryReader& read);
// The one entry of a table without ids: {"en": ..., "es": ...}.
void ReadSingle(const File& file, std::string_view name, const EntryReader& read);

template <class T>
void ReadValue(const Json& j, const std::string& where, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    out = ReadText(j, where);
  } else {
    std::vector<std::string_view> names;
    for (const auto& f : TextRecord<T>::fields) names.push_back(f.name);
    CheckRecord(j, where, names);
    for (const auto& f : TextRecord<T>::fields)
      out.*(f.member) = ReadText(j[std::string(f.name)], where + ", " + std::string(f.name));
  }
}

}  // namespace texts

// `T` is std::string for tables of single texts, or a record with a
// TextRecord<T> list of named texts.
template <class T = std::string>
class BilingualTable {
 public:
  // Reads table `name` of `file`: a list of entries with ids 0 to
  // count - 1, except the ids in `unused`, which the game has no text for.
  void Read(const texts::File& file, std::string_view name, int count,
            const std::vector<int>& unused = {}) {
    entries_.assign(static_cast<std::size_t>(count), std::nullopt);
    texts::ForEachEntry(file, name, count, unused, Reader());
  }
  // Reads `name` as a single entry without an id, found later as id 0.
  void ReadOne(const texts::File& file, std::string_view name) {
    entries_.assign(1, std::nullopt);
    texts::ReadSingle(file, name, Reader());
  }

  // Entry `id` in `lang` (0 English, 1 Spanish); null for any other language
  // and for an id without a text.
  [[nodiscard]] const T* Find(int lang, int id = 0) const {
    if (lang < 0 || lang > 1 || id < 0 || id >= static_cast<int>(entries_.size())) return nullptr;
    const auto& e = entries_[static_cast<std::size_t>(id)];
    return e ? &(*e)[static_cast<std::size_t>(lang)] : nullptr;
  }

 private:
  texts::EntryReader Reader() {
    return [this](int id, const Json& en, const Json& es, const std::string& where) {
      std::array<T, 2> both;
      texts::ReadValue(en, where + ", en", both[0]);
      texts::ReadValue(es, where + ", es", both[1]);
      entries_[static_cast<std::size_t>(id)] = std::move(both);
    };
  }

  std::vector<std::optional<std::array<T, 2>>> entries_;
};

}  // namespace zarn
