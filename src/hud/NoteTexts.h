#pragma once
// The readable documents of the whole game, by id 0 to 12, in both languages.
#include <string_view>

namespace zarn {

inline constexpr int kNoteCount = 13;

struct NoteText {
  std::string_view title;
  std::string_view date;
  std::string_view body;
};

// Document `id` in `lang` (0 English, any other value Spanish); null for an
// id outside the table.
[[nodiscard]] const NoteText* NoteTextFor(int lang, int id);

}  // namespace zarn
