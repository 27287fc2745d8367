#pragma once
// The readable documents of the whole game, by id 0 to 12, in both languages
// (content/texts/notes.json).
#include <array>
#include <string>

#include "hud/BilingualTable.h"

namespace zarn {

inline constexpr int kNoteCount = 13;

struct NoteText {
  std::string title;
  std::string date;
  std::string body;
};

template <>
struct TextRecord<NoteText> {
  static constexpr std::array fields{TextField<NoteText>{"title", &NoteText::title},
                                     TextField<NoteText>{"date", &NoteText::date},
                                     TextField<NoteText>{"body", &NoteText::body}};
};

// Document `id` in `lang` (0 English, any other value Spanish); null for an
// id outside the table.
[[nodiscard]] const NoteText* NoteTextFor(int lang, int id);

}  // namespace zarn
