#pragma once
// The subtitle lines of the whole game, by id 0 to 64, in both languages
// (content/texts/subtitles.json).
#include <string_view>

namespace zarn {

inline constexpr int kSubtitleCount = 65;

// The text of `id` in `lang` (0 English, 1 Spanish); empty outside the table.
[[nodiscard]] std::string_view SubtitleText(int lang, int id);

}  // namespace zarn
