#pragma once
// The HUD's texts in both languages, read from content/texts/ when the
// engine starts, with the rest of the content: subtitles.json,
// notifications.json, notes.json and hud.json (the skip hint and the
// end-of-game panel). A writer changes a line there without compiling.
//
// A content folder without texts/ (the engine's own test content) has no
// texts: every one of them reads as empty, as an id outside its table does.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "hud/BilingualTable.h"
#include "hud/NoteTexts.h"
#include "platform/core/Engine.h"

namespace zarn {

struct FinalPanelText {
  std::string text1;
  std::string text2;
  std::string store;
  std::string close;
};

template <>
struct TextRecord<FinalPanelText> {
  static constexpr std::array fields{TextField<FinalPanelText>{"text1", &FinalPanelText::text1},
                                     TextField<FinalPanelText>{"text2", &FinalPanelText::text2},
                                     TextField<FinalPanelText>{"store", &FinalPanelText::store},
                                     TextField<FinalPanelText>{"close", &FinalPanelText::close}};
};

class HudTexts : public EngineService {
 public:
  // Reads the files of `textsDir`; throws ContentError naming the file and
  // the entry when one is missing or not whole.
  explicit HudTexts(const std::filesystem::path& textsDir);

  // The running engine's texts; null without an engine.
  [[nodiscard]] static const HudTexts* Current();

  BilingualTable<> subtitles;
  BilingualTable<> notifications;
  BilingualTable<NoteText> notes;
  BilingualTable<> skipHint;
  BilingualTable<FinalPanelText> finalPanel;
};

// The skip hint of cinematics in `lang` (0 English, 1 Spanish); empty
// without texts.
[[nodiscard]] std::string_view SkipHintText(int lang);
// The end-of-game panel's lines in `lang` (0 English, 1 Spanish); null for
// another language.
[[nodiscard]] const FinalPanelText* FinalPanelFor(int lang);

}  // namespace zarn
