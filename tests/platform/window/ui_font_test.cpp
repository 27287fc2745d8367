// Every character the game's texts use has a glyph in the UI font: a sign
// the font lacks shows as "?" in the window (the video camera's "● REC"
// did, before the geometric shapes were in the atlas).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/ContentDir.h"
#include "platform/core/Value.h"
#include "platform/window/UiOverlay.h"

namespace zarn {
namespace {

// Code points of a UTF-8 string; a broken sequence gives U+FFFD, which the
// font check then names.
void Decode(const std::string& s, std::set<char32_t>& out) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80           ? 1
                    : (b >> 5) == 0x6  ? 2
                    : (b >> 4) == 0xE  ? 3
                    : (b >> 3) == 0x1E ? 4
                                       : 0;
    if (len == 0 || i + len > s.size()) {
      out.insert(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (c >= 0x20) out.insert(c);  // line breaks are layout, not glyphs
    i += len;
  }
}

void Strings(const Json& j, std::set<char32_t>& out) {
  if (j.is_string()) {
    Decode(j.get<std::string>(), out);
  } else if (j.is_structured()) {
    for (const auto& [key, value] : j.items()) {
      Decode(key, out);
      Strings(value, out);
    }
  }
}

TEST(UiFontTest, TheFontHasAGlyphForEveryCharacterOfTheScenesAndTextTables) {
  if (!std::filesystem::exists(ZARN_UI_FONT)) GTEST_SKIP() << "no UI font at " << ZARN_UI_FONT;
  std::set<char32_t> used;
  for (const char* dir : {"scenes", "texts"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(ZARN_CONTENT_DIR) / dir))
      if (e.path().extension() == ".json") {
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        Strings(Json::parse(text.str()), used);
      }
  // The check itself sees a missing glyph: a sign outside the atlas.
  ASSERT_EQ(window::MissingUiGlyphs(ZARN_UI_FONT, U"a\u4E2D"), U"\u4E2D");
  const std::u32string missing =
      window::MissingUiGlyphs(ZARN_UI_FONT, std::u32string(used.begin(), used.end()));
  std::ostringstream names;
  for (const char32_t c : missing)
    names << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
  EXPECT_TRUE(missing.empty()) << "no glyph for" << names.str();
}

}  // namespace
}  // namespace zarn
